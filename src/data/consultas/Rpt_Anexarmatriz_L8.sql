-- Matrix of listing 8, second part: appends one row per level of the integration area and place
-- of classes, with SEGUN 1 and a count of 0; the place goes in Atencion_Cod.
-- redactada: L8MATRIZ rows (SEGUN 1) for the Rpt_Agrupar2_L8 counts.
INSERT INTO L8MATRIZ (SEGUN, Nivel_Cod, Atencion_Cod, Cant)
SELECT 1, ee_NIVEL.CODIGO, ee_COD_LUGAR_CLASE.COD_LUGAR, 0
FROM ee_NIVEL
INNER JOIN ee_COD_LUGAR_CLASE ON ee_COD_LUGAR_CLASE.CODAREA = ee_NIVEL.CODAREA
WHERE ee_NIVEL.CODAREA = 4
