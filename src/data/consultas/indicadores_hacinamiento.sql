-- Persons per room of the home (other data 2 and 3) for each active inscription of the school and
-- year, the ones contarAlumnosActivos counts (no drop date, live section, section other than 0).
-- Only inscriptions whose student answered both questions with positive numbers give a row;
-- the rest are the indicator's "no contesta".
-- redactada: one row per active inscription with the column hacinamiento (above 3 is crowded).
SELECT INSCRIPCIONES.ID_INSCRIPCION, INSCRIPCIONES.TIPO_DOC, INSCRIPCIONES.NRO_DOC,
       habitantes.VALOR AS habitantes, habitaciones.VALOR AS habitaciones,
       CAST(habitantes.VALOR AS REAL) / CAST(habitaciones.VALOR AS REAL) AS hacinamiento
FROM INSCRIPCIONES
INNER JOIN SECCIONES
        ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION
       AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO
       AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE
INNER JOIN OTROS_DATOS_ALUM AS habitantes
        ON habitantes.TIPO_DOC = INSCRIPCIONES.TIPO_DOC
       AND habitantes.NRO_DOC = INSCRIPCIONES.NRO_DOC
       AND habitantes.DATO = 2
INNER JOIN OTROS_DATOS_ALUM AS habitaciones
        ON habitaciones.TIPO_DOC = INSCRIPCIONES.TIPO_DOC
       AND habitaciones.NRO_DOC = INSCRIPCIONES.NRO_DOC
       AND habitaciones.DATO = 3
WHERE INSCRIPCIONES.CLAVE = :clave
  AND INSCRIPCIONES.ANIO_LECTIVO = :anio
  AND INSCRIPCIONES.ID_SECCION <> 0
  AND INSCRIPCIONES.FECHA_BAJA IS NULL
  AND SECCIONES.FECHA_BAJA IS NULL
  AND CAST(habitantes.VALOR AS REAL) > 0
  AND CAST(habitaciones.VALOR AS REAL) > 0
