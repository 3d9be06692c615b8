-- Matrix of listing 8 (integrated students), first part: one row per level of the integration
-- area and attention type, with SEGUN 0 and a count of 0.
-- redactada: L8MATRIZ rows (SEGUN 0, Nivel_Cod, Atencion_Cod, Cant) for the Rpt_Agrupar1_L8 counts.
-- Fills the predefined L8MATRIZ (INSERT INTO); the caller empties L8MATRIZ first.
INSERT INTO L8MATRIZ (SEGUN, Nivel_Cod, Atencion_Cod, Cant)
SELECT 0, ee_NIVEL.CODIGO, ee_TIPOATENCION.CODATEN, 0
FROM ee_NIVEL
CROSS JOIN ee_TIPOATENCION
WHERE ee_NIVEL.CODAREA = 4
