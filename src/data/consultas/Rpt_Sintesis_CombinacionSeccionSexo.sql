-- One row per section with open inscriptions of the school and year; M, F and T stay 0
-- until Rpt_Sintesis_TotalM, _TotalF and _TotalT run.
-- Make-table: CREATE TABLE CombinacionSeccionSexo AS SELECT; the caller drops CombinacionSeccionSexo first.
CREATE TABLE CombinacionSeccionSexo AS
SELECT INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.ID_SECCION,
       0 AS M, 0 AS F, 0 AS T
FROM INSCRIPCIONES
WHERE INSCRIPCIONES.FECHA_HASTA IS NULL
  AND INSCRIPCIONES.CLAVE = :pClave
  AND INSCRIPCIONES.ANIO_LECTIVO = :pAnioLectivo
GROUP BY INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.ID_SECCION
