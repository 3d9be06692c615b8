-- Copies into CombinacionSeccionSexo.F the AlumnosXSeccion count of sex 'F' of the same section;
-- a section without such a row keeps its 0.
UPDATE CombinacionSeccionSexo
SET F = AlumnosXSeccion.Cantidad
FROM AlumnosXSeccion
WHERE AlumnosXSeccion.CLAVE = CombinacionSeccionSexo.CLAVE
  AND AlumnosXSeccion.ANIO_LECTIVO = CombinacionSeccionSexo.ANIO_LECTIVO
  AND AlumnosXSeccion.ID_SECCION = CombinacionSeccionSexo.ID_SECCION
  AND AlumnosXSeccion.SEXO = 'F'
