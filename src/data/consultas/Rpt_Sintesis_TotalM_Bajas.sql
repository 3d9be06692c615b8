-- Copies into CombinacionSeccionSexo.BM the AlumnosXSeccion_Bajas count of sex 'M' of the same section.
UPDATE CombinacionSeccionSexo
SET BM = AlumnosXSeccion_Bajas.Cantidad
FROM AlumnosXSeccion_Bajas
WHERE AlumnosXSeccion_Bajas.CLAVE = CombinacionSeccionSexo.CLAVE
  AND AlumnosXSeccion_Bajas.ANIO_LECTIVO = CombinacionSeccionSexo.ANIO_LECTIVO
  AND AlumnosXSeccion_Bajas.ID_SECCION = CombinacionSeccionSexo.ID_SECCION
  AND AlumnosXSeccion_Bajas.SEXO = 'M'
