-- Body-mass index of the students whose weight and height are recorded (neither empty nor '0'):
-- both are rounded to whole numbers and the index is kg / (height in metres)^2. The age is
-- EDADALUMNO's, as text. The "* 1.0" keeps the division real; between integers it would truncate.
-- A value that is not a number (digits with a decimal point or comma), or that rounds to 0, is
-- no measure either: CInt would read it as 0 and list the student below every percentile.
SELECT saludAlumno_Talla_Peso.ID_SECCION, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC,
       CStr(EDADALUMNO.EDAD) AS edad, ALUMNO.SEXO,
       CInt(saludAlumno_Talla_Peso.PESO) * 1.0 / CInt(saludAlumno_Talla_Peso.TALLA)
           / CInt(saludAlumno_Talla_Peso.TALLA) * 10000 AS IMC,
       saludAlumno_Talla_Peso.PESO, saludAlumno_Talla_Peso.TALLA
FROM ALUMNO
INNER JOIN EDADALUMNO
        ON EDADALUMNO.TIPO_DOC = ALUMNO.TIPO_DOC AND EDADALUMNO.NRO_DOC = ALUMNO.NRO_DOC
INNER JOIN saludAlumno_Talla_Peso
        ON saludAlumno_Talla_Peso.Tipo_doc = ALUMNO.TIPO_DOC
       AND saludAlumno_Talla_Peso.Nro_doc = ALUMNO.NRO_DOC
WHERE saludAlumno_Talla_Peso.PESO IS NOT NULL AND saludAlumno_Talla_Peso.PESO <> '0'
  AND saludAlumno_Talla_Peso.TALLA IS NOT NULL AND saludAlumno_Talla_Peso.TALLA <> '0'
  AND trim(saludAlumno_Talla_Peso.PESO) GLOB '*[0-9]*' AND NOT trim(saludAlumno_Talla_Peso.PESO) GLOB '*[^0-9.,]*'
  AND trim(saludAlumno_Talla_Peso.TALLA) GLOB '*[0-9]*' AND NOT trim(saludAlumno_Talla_Peso.TALLA) GLOB '*[^0-9.,]*'
  AND CInt(saludAlumno_Talla_Peso.PESO) <> 0 AND CInt(saludAlumno_Talla_Peso.TALLA) <> 0
