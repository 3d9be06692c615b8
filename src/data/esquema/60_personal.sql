-- Staff: the people who work at the schools (director, census responsible,
-- teachers in charge of sections) with their role at each school, and the
-- staff roster ("Planta de Personal y Nómina"): teachers, posts, links of posts
-- to sections or other situations, and the roster's catalogues.

CREATE TABLE "PERSONAL" (
    "TIPO_DOC" TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC"  TEXT(50) COLLATE NOCASE NOT NULL,
    "APELLIDO" TEXT(50) COLLATE NOCASE,
    "NOMBRE"   TEXT(50) COLLATE NOCASE,
    "TELEFONO" TEXT(50) COLLATE NOCASE,
    "SEXO"     TEXT(1) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("TIPO_DOC", "NRO_DOC")
);

-- NRO_DOC is 10 and CLAVE 50 characters wide in this table.
CREATE TABLE "ESTABLECIMIENTO_PERSONAL" (
    "TIPO_DOC"    TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC"     TEXT(10) COLLATE NOCASE NOT NULL,
    "CLAVE"       TEXT(50) COLLATE NOCASE NOT NULL,
    "CARGO"       TEXT(50) COLLATE NOCASE NOT NULL,
    "COD_SIT_REV" SHORT,
    "RVANTORA"    BIT DEFAULT 0,
    "FECHA"       DATETIME,
    "COMENTARIO"  TEXT(250) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("TIPO_DOC", "NRO_DOC", "CLAVE", "CARGO")
);

-- Staff roster -------------------------------------------------------------
-- The id columns are numbered by the table and also accept the ids that the
-- import copies from the central staff database. The import copies rows of
-- PersonalPofa and CargosPofa by position: keep their column order.

CREATE TABLE "PersonalPofa" (
    "Id_Docente" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "DOCUMENTO"  TEXT(50) COLLATE NOCASE,
    "APELLIDO"   TEXT(50) COLLATE NOCASE,
    "SEXO"       TEXT(1) COLLATE NOCASE,
    "FNACIM"     TEXT(8) COLLATE NOCASE,   -- birth date as text yyyymmdd
    "RRHH"       BIT DEFAULT 0
);
CREATE UNIQUE INDEX "Id_Docente" ON "PersonalPofa" ("Id_Docente");

CREATE TABLE "CargosPofa" (
    "Id_Cargo"     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "Id_Docente"   LONG,
    "DOCUMENTO"    TEXT(50) COLLATE NOCASE,
    "SECUENCIA"    TEXT(10) COLLATE NOCASE,
    "SUBSECUENCIA" TEXT(10) COLLATE NOCASE,
    "ESTADO"       TEXT(10) COLLATE NOCASE,
    "REVISTA"      TEXT(10) COLLATE NOCASE,
    "REG_ESTAT"    TEXT(10) COLLATE NOCASE,
    "CB_CLAVE"     TEXT(10) COLLATE NOCASE,
    "CB_APOYO"     TEXT(10) COLLATE NOCASE,
    "CB_RAMA"      TEXT(1) COLLATE NOCASE,
    "CB_CARGO"     TEXT(10) COLLATE NOCASE,
    "CB_HORAS"     TEXT(4) COLLATE NOCASE,    -- hours in hundredths, "0000" when none
    "CB_REGHORA"   TEXT(2) COLLATE NOCASE,
    "CB_TURNO"     TEXT(1) COLLATE NOCASE,
    "CB_CHM"       TEXT(10) COLLATE NOCASE,
    "CI_CARGO"     TEXT(10) COLLATE NOCASE,
    "RRHH"         BIT DEFAULT 0,
    "CARRERA"      TEXT(5) COLLATE NOCASE,
    "AREA"         TEXT(5) COLLATE NOCASE,
    "ANIO"         SHORT,
    "SECCION"      TEXT(50) COLLATE NOCASE,
    "NOEXISTE"     BIT DEFAULT 0
);
CREATE UNIQUE INDEX "Id_Cargo" ON "CargosPofa" ("Id_Cargo");

CREATE TABLE "Secciones_Cargos_Personal" (
    "Id_DCS"            INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "Id_Docente"        LONG,
    "Id_Cargo"          LONG,
    "Id_Seccion"        LONG,
    "AnioLectivo"       SHORT,
    "Clave"             TEXT(10) COLLATE NOCASE,
    "Fecha"             DATETIME,
    "Observaciones"     TEXT(255) COLLATE NOCASE,
    "HorasModulos"      DOUBLE,
    "Carrera"           TEXT(5) COLLATE NOCASE,
    "Area_Asignatura"   TEXT(5) COLLATE NOCASE,
    "Id_Laboral"        SHORT,
    "Id_FrenteAlumnado" SHORT,
    "ClavePasoA"        TEXT(10) COLLATE NOCASE,
    "ClaveProvieneDe"   TEXT(10) COLLATE NOCASE
);

CREATE TABLE "Otros_Cargos_Personal" (
    "ID_OTROS"          INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "ID_DOCENTE"        LONG,
    "ID_CARGO"          LONG,
    "ID_LABORAL"        SHORT,
    "ID_FRENTEALUMNADO" SHORT,
    "ANIOLECTIVO"       SHORT,
    "CLAVE"             TEXT(10) COLLATE NOCASE,
    "FECHA"             DATETIME,
    "OBSERVACIONES"     TEXT(255) COLLATE NOCASE,
    "CLAVEPASOA"        TEXT(10) COLLATE NOCASE,
    "CLAVEPROVIENEDE"   TEXT(10) COLLATE NOCASE
);

CREATE TABLE "RamasPofa" (
    "RAMA"      TEXT(1) COLLATE NOCASE,
    "DESC_RAMA" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "RamasCargosPofa" (
    "RAMA"        TEXT(1) COLLATE NOCASE,
    "DEPENDENCIA" SHORT,
    "CARGO"       TEXT(10) COLLATE NOCASE,
    "DESC_CARGO"  TEXT(255) COLLATE NOCASE
);

CREATE TABLE "CargosAdministrativosPofa" (
    "CARGO"      TEXT(10) COLLATE NOCASE,
    "DESC_CARGO" TEXT(255) COLLATE NOCASE,
    "REVISTA"    TEXT(10) COLLATE NOCASE
);

CREATE TABLE "CarrerasPofa" (
    "RAMA"        TEXT(1) COLLATE NOCASE NOT NULL,
    "CARRERA"     TEXT(5) COLLATE NOCASE NOT NULL,
    "DESCRIPCION" TEXT(150) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("RAMA", "CARRERA")
);

CREATE TABLE "Areas_AsignaturasPofa" (
    "RAMA"            TEXT(1) COLLATE NOCASE NOT NULL,
    "AREA_ASIGNATURA" TEXT(5) COLLATE NOCASE NOT NULL,
    "DESCRIPCION"     TEXT(150) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("RAMA", "AREA_ASIGNATURA")
);

-- CARRERA holds five blanks for a pairing without career
CREATE TABLE "Carrera_Area_AsignaturaPofa" (
    "RAMA"            TEXT(1) COLLATE NOCASE,
    "CARRERA"         TEXT(5) COLLATE NOCASE,
    "ANIO"            SHORT,
    "AREA_ASIGNATURA" TEXT(5) COLLATE NOCASE,
    "AREA"            TEXT(1) COLLATE NOCASE,
    "ASIGNATURA"      TEXT(1) COLLATE NOCASE
);

-- table order gives the list position (id - 1)
CREATE TABLE "SituacionLaboralPofa" (
    "ID_LABORAL"  SHORT,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE
);

-- table order gives the list position (id - 1)
CREATE TABLE "SituacionFrenteAlumnadoPofa" (
    "ID_FRENTEALUMNADO" SHORT,
    "DESCRIPCION"       TEXT(255) COLLATE NOCASE
);
