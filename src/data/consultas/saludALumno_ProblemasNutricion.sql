-- Students whose body-mass index lies outside the 5th to 95th percentile of their sex and age in
-- months; an index exactly on a percentile is not listed.
-- Make-table: CREATE TABLE saludAlumno_Nutricion AS SELECT; the caller drops saludAlumno_Nutricion first.
CREATE TABLE saludAlumno_Nutricion AS
SELECT saludAlumno_IMC.ID_SECCION, saludAlumno_IMC.TIPO_DOC, saludAlumno_IMC.NRO_DOC,
       saludAlumno_IMC.SEXO, saludAlumno_IMC.edad, saludAlumno_IMC.IMC, saludAlumno_IMC.PESO,
       saludAlumno_IMC.TALLA
FROM percentilesIMC_edad
INNER JOIN saludAlumno_IMC
        ON saludAlumno_IMC.SEXO = percentilesIMC_edad.sexo
       AND saludAlumno_IMC.edad = percentilesIMC_edad.edad_meses
WHERE saludAlumno_IMC.IMC > percentilesIMC_edad.P95
   OR saludAlumno_IMC.IMC < percentilesIMC_edad.P5
