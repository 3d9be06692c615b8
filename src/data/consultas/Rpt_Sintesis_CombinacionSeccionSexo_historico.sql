-- Previous year: one row per section that had any inscription in the year, open or closed;
-- the counts stay 0 until the total queries run.
-- Make-table: CREATE TABLE CombinacionSeccionSexo AS SELECT; the caller drops CombinacionSeccionSexo first.
CREATE TABLE CombinacionSeccionSexo AS
SELECT INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.ID_SECCION,
       0 AS M, 0 AS F, 0 AS T, 0 AS BM, 0 AS BF, 0 AS BT
FROM INSCRIPCIONES
WHERE INSCRIPCIONES.CLAVE = :pClave
  AND INSCRIPCIONES.ANIO_LECTIVO = :pAnioLectivo
GROUP BY INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.ID_SECCION
