-- Permanent work tables that the program empties and refills before a
-- listing, a statistic or a print: current state of each inscription, the
-- students' ages, the tutors of one student for the inscription form, the
-- grade report of a section, and the tables of the by-age listings (VavEdo).
-- Each text column is as wide as what is written into it: a code or name as
-- its source column, a joined text as the sum of its parts (levels, modalities
-- and terminalities are named in 255, years of study in 50, a typed other
-- terminality in 80). Count columns are LONG with default 0.

-- Rows are inserted without a column list: keep the column order.
CREATE TABLE "UltimoEstadoAlumno" (
    "ID_INSCRIPCION" LONG,
    "ID_ESTADO"      SHORT
);

CREATE TABLE "EDADALUMNO" (
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "FECHA_NAC"    DATETIME,
    "EDAD"         LONG,
    "IDSECCION"    LONG,
    "ANIO_LECTIVO" SHORT
);
-- Its index is in 90_indices.sql.

-- Columns as those of TUTOR and of the code tables they come from.
CREATE TABLE "RptTUTORES" (
    "TIPO_DOC_ALU"         TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC_ALU"          TEXT(50) COLLATE NOCASE NOT NULL,
    "TIPO_DOC"             TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC"              TEXT(50) COLLATE NOCASE NOT NULL,
    "APELLIDO"             TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "NOMBRE"               TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "NACIONALIDAD"         TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "OCUPACION"            TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "DOMI_CALLE"           TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "DOMI_NRO"             TEXT(10) COLLATE NOCASE,    -- empty text allowed
    "DOMI_PISO"            TEXT(10) COLLATE NOCASE,    -- empty text allowed
    "DOMI_TORRE"           TEXT(10) COLLATE NOCASE,    -- empty text allowed
    "DOMI_DPTO"            TEXT(10) COLLATE NOCASE,    -- empty text allowed
    "TELEFONO"             TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "COD_POSTAL"           TEXT(10) COLLATE NOCASE,    -- empty text allowed
    "LOCALIDAD"            TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "ID_NIVEL_INSTRUC"     SHORT,
    "HASTA_ANIO"           SHORT,
    "VIVE_CON"             BIT DEFAULT 0,
    "MODIFICADO"           BIT DEFAULT 0,
    "ID_TUTOR_IMP"         LONG,
    "idCategoriaOcupacion" SHORT,
    "esJefeHogar"          BIT DEFAULT 0,
    "idEstadoDoc"          SHORT,
    "DESC_NIVEL_INSTRUC"   TEXT(255) COLLATE NOCASE,   -- empty text allowed
    "descripcionCategoria" TEXT(255) COLLATE NOCASE,   -- empty text allowed
    "NOM_PARENTESCO"       TEXT(50) COLLATE NOCASE,    -- empty text allowed
    "ID_PARENTESCO"        SHORT,
    CONSTRAINT PrimaryKey PRIMARY KEY ("TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC", "NRO_DOC")
);
CREATE INDEX "ID_NIVEL_INSTRUC" ON "RptTUTORES" ("ID_NIVEL_INSTRUC");
CREATE INDEX "ID_PARENTESCO" ON "RptTUTORES" ("ID_PARENTESCO");
CREATE INDEX "ID_TUTOR_IMP" ON "RptTUTORES" ("ID_TUTOR_IMP");
CREATE INDEX "idCategoriaOcupacion" ON "RptTUTORES" ("idCategoriaOcupacion");
CREATE INDEX "idEstadoDoc" ON "RptTUTORES" ("idEstadoDoc");

-- grades and compensation as text, absences as numbers
CREATE TABLE "RPT_CALIF_SECC" (
    "id_inscripcion"   LONG,
    "id_area"          SHORT,
    "area"             TEXT(255) COLLATE NOCASE,
    "NRO_ORDEN"        LONG,
    "APELL_Y_NOM"      TEXT(102) COLLATE NOCASE,
    "CALIF_TRIM_1"     TEXT(50) COLLATE NOCASE,
    "INAS_TRIM_1"      DOUBLE,
    "CALIF_TRIM_2"     TEXT(50) COLLATE NOCASE,
    "INAS_TRIM_2"      DOUBLE,
    "CALIF_TRIM_3"     TEXT(50) COLLATE NOCASE,
    "INAS_TRIM_3"      DOUBLE,
    "CALIF_FINAL"      TEXT(50) COLLATE NOCASE,
    "COMP_1ER_PERIODO" TEXT(50) COLLATE NOCASE,
    "COMP_2DO_PERIODO" TEXT(50) COLLATE NOCASE,
    "COMP_3ER_PERIODO" TEXT(50) COLLATE NOCASE,
    "OBSERVACION"      TEXT(50) COLLATE NOCASE
);

-- By-age listings (VavEdo), one table per kind of school -------------------

CREATE TABLE "VAZIzoz_Inicial" (
    "ciclo"          TEXT(50) COLLATE NOCASE,
    "nivel"          TEXT(255) COLLATE NOCASE,
    "turno"          TEXT(50) COLLATE NOCASE,
    "seccion"        TEXT(50) COLLATE NOCASE,
    "tipoSeccion"    TEXT(50) COLLATE NOCASE,
    "totalAlumnos"   LONG DEFAULT 0,
    "totalVarones"   LONG DEFAULT 0,
    "total2Jardin"   LONG DEFAULT 0,
    "total3Jardin"   LONG DEFAULT 0,
    "total4Jardin"   LONG DEFAULT 0,
    "total5Jardin"   LONG DEFAULT 0,
    "total6_100"     LONG DEFAULT 0,
    "total0_1"       LONG DEFAULT 0,
    "total1Maternal" LONG DEFAULT 0,
    "total2Maternal" LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Inicial_Edades" (
    "nivel"        TEXT(50) COLLATE NOCASE,
    "ciclo"        TEXT(50) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_EGB" (
    "anio"                     TEXT(50) COLLATE NOCASE,
    "nivel"                    TEXT(255) COLLATE NOCASE,
    "turno"                    TEXT(50) COLLATE NOCASE,
    "seccion"                  TEXT(50) COLLATE NOCASE,
    "tipoSeccion"              TEXT(50) COLLATE NOCASE,
    "totalAlumnos"             LONG DEFAULT 0,
    "totalVarones"             LONG DEFAULT 0,
    "totalRepitentes"          LONG DEFAULT 0,
    "totalRepitentesVarones"   LONG DEFAULT 0,
    "totalReinscriptos"        LONG DEFAULT 0,
    "totalReinscriptosVarones" LONG DEFAULT 0,
    "total5"                   LONG DEFAULT 0,
    "total6"                   LONG DEFAULT 0,
    "total7"                   LONG DEFAULT 0,
    "total8"                   LONG DEFAULT 0,
    "total9"                   LONG DEFAULT 0,
    "total10"                  LONG DEFAULT 0,
    "total11"                  LONG DEFAULT 0,
    "total12"                  LONG DEFAULT 0,
    "total13"                  LONG DEFAULT 0,
    "total14"                  LONG DEFAULT 0,
    "total15"                  LONG DEFAULT 0,
    "total16"                  LONG DEFAULT 0,
    "total17"                  LONG DEFAULT 0,
    "total18_100"              LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Adultos" (
    "ciclo"                  TEXT(50) COLLATE NOCASE,
    "nivel"                  TEXT(255) COLLATE NOCASE,
    "turno"                  TEXT(50) COLLATE NOCASE,
    "seccion"                TEXT(50) COLLATE NOCASE,
    "tipoSeccion"            TEXT(50) COLLATE NOCASE,
    "totalAlumnos"           LONG DEFAULT 0,
    "totalVarones"           LONG DEFAULT 0,
    "totalRepitentes"        LONG DEFAULT 0,
    "totalRepitentesVarones" LONG DEFAULT 0,
    "total12"                LONG DEFAULT 0,
    "total13"                LONG DEFAULT 0,
    "total14"                LONG DEFAULT 0,
    "total15"                LONG DEFAULT 0,
    "total16"                LONG DEFAULT 0,
    "total17"                LONG DEFAULT 0,
    "total18"                LONG DEFAULT 0,
    "total19"                LONG DEFAULT 0,
    "total20_24"             LONG DEFAULT 0,
    "total25_29"             LONG DEFAULT 0,
    "total30_34"             LONG DEFAULT 0,
    "total35_39"             LONG DEFAULT 0,
    "total40_44"             LONG DEFAULT 0,
    "total45_49"             LONG DEFAULT 0,
    "total50_54"             LONG DEFAULT 0,
    "total55_100"            LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Medio_Polimodal" (
    "anio"                     TEXT(50) COLLATE NOCASE,
    "nivel"                    TEXT(50) COLLATE NOCASE,
    "turno"                    TEXT(50) COLLATE NOCASE,
    "seccion"                  TEXT(50) COLLATE NOCASE,
    "tipoSeccion"              TEXT(50) COLLATE NOCASE,
    "modalidad"                TEXT(255) COLLATE NOCASE,
    "totalAlumnos"             LONG DEFAULT 0,
    "totalVarones"             LONG DEFAULT 0,
    "totalRepitentes"          LONG DEFAULT 0,
    "totalRepitentesVarones"   LONG DEFAULT 0,
    "totalReinscriptos"        LONG DEFAULT 0,
    "totalReinscriptosVarones" LONG DEFAULT 0,
    "total5_11"                LONG DEFAULT 0,
    "total12"                  LONG DEFAULT 0,
    "total13"                  LONG DEFAULT 0,
    "total14"                  LONG DEFAULT 0,
    "total15"                  LONG DEFAULT 0,
    "total16"                  LONG DEFAULT 0,
    "total17"                  LONG DEFAULT 0,
    "total18"                  LONG DEFAULT 0,
    "total19"                  LONG DEFAULT 0,
    "total20_24"               LONG DEFAULT 0,
    "total25_100"              LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Adultos_Medio_Polimodal" (
    "anio"                     TEXT(50) COLLATE NOCASE,
    "nivel"                    TEXT(50) COLLATE NOCASE,
    "turno"                    TEXT(50) COLLATE NOCASE,
    "seccion"                  TEXT(50) COLLATE NOCASE,
    "modalidad"                TEXT(255) COLLATE NOCASE,
    "totalAlumnos"             LONG DEFAULT 0,
    "totalVarones"             LONG DEFAULT 0,
    "totalRepitentes"          LONG DEFAULT 0,
    "totalRepitentesVarones"   LONG DEFAULT 0,
    "totalReinscriptos"        LONG DEFAULT 0,
    "totalReinscriptosVarones" LONG DEFAULT 0,
    "total5_13"                LONG DEFAULT 0,
    "total14"                  LONG DEFAULT 0,
    "total15"                  LONG DEFAULT 0,
    "total16"                  LONG DEFAULT 0,
    "total17"                  LONG DEFAULT 0,
    "total18"                  LONG DEFAULT 0,
    "total19"                  LONG DEFAULT 0,
    "total20"                  LONG DEFAULT 0,
    "total21"                  LONG DEFAULT 0,
    "total22"                  LONG DEFAULT 0,
    "total23"                  LONG DEFAULT 0,
    "total24"                  LONG DEFAULT 0,
    "total25_29"               LONG DEFAULT 0,
    "total30_34"               LONG DEFAULT 0,
    "total35_39"               LONG DEFAULT 0,
    "total40_44"               LONG DEFAULT 0,
    "total45_49"               LONG DEFAULT 0,
    "total50_54"               LONG DEFAULT 0,
    "total55_100"              LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Formacion_Profesional" (
    "Especialidad" TEXT(255) COLLATE NOCASE,
    "nroCurso"     TEXT(50) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0,
    "total0_13"    LONG DEFAULT 0,
    "total13"      LONG DEFAULT 0,
    "total14"      LONG DEFAULT 0,
    "total15"      LONG DEFAULT 0,
    "total16"      LONG DEFAULT 0,
    "total17"      LONG DEFAULT 0,
    "total18"      LONG DEFAULT 0,
    "total19"      LONG DEFAULT 0,
    "total20"      LONG DEFAULT 0,
    "total21"      LONG DEFAULT 0,
    "total22"      LONG DEFAULT 0,
    "total23"      LONG DEFAULT 0,
    "total24"      LONG DEFAULT 0,
    "total25_29"   LONG DEFAULT 0,
    "total30_34"   LONG DEFAULT 0,
    "total35_39"   LONG DEFAULT 0,
    "total40_44"   LONG DEFAULT 0,
    "total45_49"   LONG DEFAULT 0,
    "total50_54"   LONG DEFAULT 0,
    "total55_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Artistica" (
    "Especialidad" TEXT(255) COLLATE NOCASE,
    "anio"         TEXT(50) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "seccion"      TEXT(80) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0,
    "total0_7"     LONG DEFAULT 0,
    "total7"       LONG DEFAULT 0,
    "total8"       LONG DEFAULT 0,
    "total9"       LONG DEFAULT 0,
    "total10"      LONG DEFAULT 0,
    "total11"      LONG DEFAULT 0,
    "total12"      LONG DEFAULT 0,
    "total13"      LONG DEFAULT 0,
    "total14"      LONG DEFAULT 0,
    "total15"      LONG DEFAULT 0,
    "total16"      LONG DEFAULT 0,
    "total17"      LONG DEFAULT 0,
    "total18"      LONG DEFAULT 0,
    "total19"      LONG DEFAULT 0,
    "total20_24"   LONG DEFAULT 0,
    "total25_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Artistica_TAP" (
    "Especialidad" TEXT(255) COLLATE NOCASE,
    "anio"         TEXT(50) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "seccion"      TEXT(80) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0,
    "total0_10"    LONG DEFAULT 0,
    "total10"      LONG DEFAULT 0,
    "total11"      LONG DEFAULT 0,
    "total12"      LONG DEFAULT 0,
    "total13"      LONG DEFAULT 0,
    "total14"      LONG DEFAULT 0,
    "total15"      LONG DEFAULT 0,
    "total16"      LONG DEFAULT 0,
    "total17"      LONG DEFAULT 0,
    "total18"      LONG DEFAULT 0,
    "total19"      LONG DEFAULT 0,
    "total20_24"   LONG DEFAULT 0,
    "total25_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Artistica_Infantil" (
    "Especialidad" TEXT(513) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "seccion"      TEXT(50) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0,
    "total5_9"     LONG DEFAULT 0,
    "total10_14"   LONG DEFAULT 0,
    "total15_19"   LONG DEFAULT 0,
    "total20_24"   LONG DEFAULT 0,
    "total25_29"   LONG DEFAULT 0,
    "total30_34"   LONG DEFAULT 0,
    "total35_39"   LONG DEFAULT 0,
    "total40_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_CEC_CEF" (
    "Especialidad" TEXT(308) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "caracter"     TEXT(200) COLLATE NOCASE,
    "totalAlumnos" LONG DEFAULT 0,
    "totalVarones" LONG DEFAULT 0,
    "total0_5"     LONG DEFAULT 0,
    "total6_9"     LONG DEFAULT 0,
    "total10_12"   LONG DEFAULT 0,
    "total13_15"   LONG DEFAULT 0,
    "total16_19"   LONG DEFAULT 0,
    "total20_24"   LONG DEFAULT 0,
    "total25_29"   LONG DEFAULT 0,
    "total30_34"   LONG DEFAULT 0,
    "total35_39"   LONG DEFAULT 0,
    "total40_44"   LONG DEFAULT 0,
    "total45_49"   LONG DEFAULT 0,
    "total50_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_CEF" (
    "ID_SECCION"   LONG,
    "Especialidad" TEXT(513) COLLATE NOCASE,
    "turno"        TEXT(50) COLLATE NOCASE,
    "caracter"     TEXT(50) COLLATE NOCASE,
    "totalVarones" LONG DEFAULT 0,
    "totalAlumnos" LONG DEFAULT 0,
    "total0_5"     LONG DEFAULT 0,
    "total6_9"     LONG DEFAULT 0,
    "total10_12"   LONG DEFAULT 0,
    "total13_15"   LONG DEFAULT 0,
    "total16_19"   LONG DEFAULT 0,
    "total20_24"   LONG DEFAULT 0,
    "total25_29"   LONG DEFAULT 0,
    "total30_34"   LONG DEFAULT 0,
    "total35_39"   LONG DEFAULT 0,
    "total40_44"   LONG DEFAULT 0,
    "total45_49"   LONG DEFAULT 0,
    "total50_100"  LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Especial" (
    "nivel"       TEXT(50) COLLATE NOCASE,
    "total"       LONG DEFAULT 0,
    "varones"     LONG DEFAULT 0,
    "codarea"     LONG DEFAULT 0,
    "ctnivel"     LONG DEFAULT 0,
    "codciclo"    LONG DEFAULT 0,
    "total0"      LONG DEFAULT 0,
    "total1"      LONG DEFAULT 0,
    "total2"      LONG DEFAULT 0,
    "total3"      LONG DEFAULT 0,
    "total4"      LONG DEFAULT 0,
    "total5"      LONG DEFAULT 0,
    "total6"      LONG DEFAULT 0,
    "total7"      LONG DEFAULT 0,
    "total8"      LONG DEFAULT 0,
    "total9"      LONG DEFAULT 0,
    "total10"     LONG DEFAULT 0,
    "total11"     LONG DEFAULT 0,
    "total12"     LONG DEFAULT 0,
    "total13"     LONG DEFAULT 0,
    "total14"     LONG DEFAULT 0,
    "total15"     LONG DEFAULT 0,
    "total16"     LONG DEFAULT 0,
    "total17"     LONG DEFAULT 0,
    "total18"     LONG DEFAULT 0,
    "total19"     LONG DEFAULT 0,
    "total20_100" LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Especial_Int" (
    "nivel"       TEXT(50) COLLATE NOCASE,
    "total"       LONG DEFAULT 0,
    "varones"     LONG DEFAULT 0,
    "codarea"     LONG DEFAULT 0,
    "ctnivel"     LONG DEFAULT 0,
    "codciclo"    LONG DEFAULT 0,
    "total3"      LONG DEFAULT 0,
    "total4"      LONG DEFAULT 0,
    "total5"      LONG DEFAULT 0,
    "total6"      LONG DEFAULT 0,
    "total7"      LONG DEFAULT 0,
    "total8"      LONG DEFAULT 0,
    "total9"      LONG DEFAULT 0,
    "total10"     LONG DEFAULT 0,
    "total11"     LONG DEFAULT 0,
    "total12"     LONG DEFAULT 0,
    "total13"     LONG DEFAULT 0,
    "total14"     LONG DEFAULT 0,
    "total15"     LONG DEFAULT 0,
    "total16"     LONG DEFAULT 0,
    "total17"     LONG DEFAULT 0,
    "total18"     LONG DEFAULT 0,
    "total19"     LONG DEFAULT 0,
    "total20_24"  LONG DEFAULT 0,
    "total25_29"  LONG DEFAULT 0,
    "total30_100" LONG DEFAULT 0
);

CREATE TABLE "VAZIzoz_Especial_Fp" (
    "nivel"       TEXT(50) COLLATE NOCASE,
    "total"       LONG DEFAULT 0,
    "varones"     LONG DEFAULT 0,
    "codarea"     LONG DEFAULT 0,
    "ctnivel"     LONG DEFAULT 0,
    "codciclo"    LONG DEFAULT 0,
    "total0_5"    LONG DEFAULT 0,
    "total6"      LONG DEFAULT 0,
    "total7"      LONG DEFAULT 0,
    "total8"      LONG DEFAULT 0,
    "total9"      LONG DEFAULT 0,
    "total10"     LONG DEFAULT 0,
    "total11"     LONG DEFAULT 0,
    "total12"     LONG DEFAULT 0,
    "total13"     LONG DEFAULT 0,
    "total14"     LONG DEFAULT 0,
    "total15"     LONG DEFAULT 0,
    "total16"     LONG DEFAULT 0,
    "total17"     LONG DEFAULT 0,
    "total18"     LONG DEFAULT 0,
    "total19"     LONG DEFAULT 0,
    "total20_24"  LONG DEFAULT 0,
    "total25_29"  LONG DEFAULT 0,
    "total30_100" LONG DEFAULT 0
);


-- The school and year whose health data the health queries read; emptied and
-- refilled with one row before the health listing.
CREATE TABLE "TMP_SALUDALUMNO" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT
);
