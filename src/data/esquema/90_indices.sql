-- Indexes for the listings, statistics and exports over a school's rows. Every one is
-- IF NOT EXISTS: the program runs this file again on every database it opens, so that a
-- database made before an index was added gets it too.

-- The current state of an inscription, looked up from the inscriptions.
CREATE INDEX IF NOT EXISTS "idxUltimoEstadoInscripcion" ON "UltimoEstadoAlumno" ("ID_INSCRIPCION");
-- The open states of an inscription, the current state read from the index alone. Partial, so
-- that only the readers of open states can take it: the others keep their plan and their order.
CREATE INDEX IF NOT EXISTS "idxEstadoInscripcionAbierto" ON "ESTADO_INSCRIPCION" ("ID_INSCRIPCION", "FECHA_ESTADO_HASTA", "ID_ESTADO")
    WHERE "FECHA_ESTADO_HASTA" IS NULL;

-- The states of a graduate with pending areas (1 and 2), for the synthesis's count of them: a few
-- rows instead of every state of the year. Its condition is written as a range so that only a
-- reader that states that range takes it; the listings of graduates keep their plan and order.
CREATE INDEX IF NOT EXISTS "idxEstadoEgresoPendiente" ON "ESTADO_INSCRIPCION" ("ID_INSCRIPCION")
    WHERE "ID_ESTADO" BETWEEN 1 AND 2;
-- The repeating and re-enrolled states of an inscription (53, 59, 60), for the counts of the ages
-- by section: a probe of a small index instead of every state of each inscription of the year.
CREATE INDEX IF NOT EXISTS "idxEstadoRepitencia" ON "ESTADO_INSCRIPCION" ("ID_INSCRIPCION", "ID_ESTADO")
    WHERE "ID_ESTADO" IN (53, 59, 60);

-- A student's age in one section (the listings take the smallest when there are several).
CREATE INDEX IF NOT EXISTS "idxEdadAlumnoSeccion" ON "EDADALUMNO" ("TIPO_DOC", "NRO_DOC", "IDSECCION", "EDAD");

-- A student's sex and birth date by document: the counts by section and the ages of a school's
-- year read these from a small index instead of the whole student row, which at 40,000 students
-- no longer fits in the page cache beside the inscriptions. Its first columns are the key, so a
-- read through it keeps the key's order.
CREATE INDEX IF NOT EXISTS "idxAlumnoSexoNacimiento" ON "ALUMNO" ("TIPO_DOC", "NRO_DOC", "SEXO", "FECHA_NAC");

-- The school's count by sex on the sections list, read from two indexes alone: the open
-- inscriptions of a school's year by section with their documents, and the girls by document,
-- the number first (one type of document is most of them, and every probe would compare it
-- first). Each is partial on a condition only that count states ("IS NOT 0", "IS 'F'"), so that
-- no other read changes its plan or its order.
CREATE INDEX IF NOT EXISTS "idxInscripcionesAbiertasDocumentos" ON "INSCRIPCIONES" ("CLAVE", "ANIO_LECTIVO", "ID_SECCION", "FECHA_HASTA", "TIPO_DOC", "NRO_DOC")
    WHERE "FECHA_HASTA" IS NULL AND "ID_SECCION" IS NOT 0;
CREATE INDEX IF NOT EXISTS "idxAlumnoMujeres" ON "ALUMNO" ("NRO_DOC", "TIPO_DOC", "SEXO") WHERE "SEXO" IS 'F';

-- A school's sections and temporary inscriptions of a year (the key of both starts elsewhere).
CREATE INDEX IF NOT EXISTS "idxSeccionesEscuela" ON "SECCIONES" ("CLAVE", "ANIO_LECTIVO");
CREATE INDEX IF NOT EXISTS "idxInscripcionesTransitoriasEscuela" ON "INSCRIPCIONES_TRANSITORIAS" ("CLAVE", "ANIO_LECTIVO");

-- Code tables joined by their codes.
-- The body-mass percentiles of an age in months and a sex: without it the nutrition query reads
-- every student's age once for each percentile row.
CREATE INDEX IF NOT EXISTS "idxPercentilesEdad" ON "percentilesIMC_edad" ("edad_meses", "sexo");
CREATE INDEX IF NOT EXISTS "idxAniosEstudioCodigo" ON "ANIOS_ESTUDIO" ("CT_TIPO_ED", "CT_NIVEL", "CT_ANO_ES");
CREATE INDEX IF NOT EXISTS "idxTurnosCodigo" ON "COD_TURNOS" ("CT_TIPO_ED", "CT_NIVEL", "CODIGO");
CREATE INDEX IF NOT EXISTS "idxTipSeccCodigo" ON "TIPSECC" ("CT_TIPO_ED", "CT_NIVEL", "CT_TIPO_SE");
CREATE INDEX IF NOT EXISTS "idxModalidadCodigo" ON "COD_MODALIDAD" ("COD_MODALIDAD", "COD_NIVEL");
CREATE INDEX IF NOT EXISTS "idxTerminalidadCodigo" ON "COD_TERMINALIDAD" ("COD_TERMINALIDAD", "COD_MODALIDAD");
CREATE INDEX IF NOT EXISTS "idxParentescoCodigo" ON "PARENTESCO" ("ID_PARENTESCO");
CREATE INDEX IF NOT EXISTS "idxNivelInstrucCodigo" ON "NIVEL_INSTRUC" ("ID_NIVEL_INSTRUC");

-- A school's withdrawals of a period, and its new inscriptions (never withdrawn) by their start:
-- the period is a range on the date. Partial, so that a school's year with or without withdrawals
-- keeps being read through idxInscripcionesEscuela.
CREATE INDEX IF NOT EXISTS "idxInscripcionesBajas" ON "INSCRIPCIONES" ("CLAVE", "FECHA_BAJA") WHERE "FECHA_BAJA" IS NOT NULL;
CREATE INDEX IF NOT EXISTS "idxInscripcionesNuevas" ON "INSCRIPCIONES" ("CLAVE", "FECHA_DESDE") WHERE "FECHA_BAJA" IS NULL;

-- The sections of a school's year that have open inscriptions, read from the index alone. Partial,
-- and after the section comes only the date, null in every row: a reader that takes it gets the
-- rows in the order idxInscripcionesEscuela gives them.
CREATE INDEX IF NOT EXISTS "idxInscripcionesAbiertas" ON "INSCRIPCIONES" ("CLAVE", "ANIO_LECTIVO", "ID_SECCION", "FECHA_HASTA")
    WHERE "FECHA_HASTA" IS NULL;

-- The documents of a school's year, for the audit's ages. Partial on a condition only that fill
-- states, so that no other read of a school's year changes its plan or its order.
CREATE INDEX IF NOT EXISTS "idxInscripcionesDocumentos" ON "INSCRIPCIONES" ("CLAVE", "ANIO_LECTIVO", "TIPO_DOC", "NRO_DOC")
    WHERE "TIPO_DOC" || "NRO_DOC" IS NOT NULL;
