-- School identity, users and the school's questionnaires:
-- establishment master, program users, IT equipment, library,
-- environmental education, plans and programmes (with their item tables).

CREATE TABLE "MAESTRO ESTABLECIMIENTOS" (
    "CLAVE"                    TEXT(10) COLLATE NOCASE NOT NULL,
    "DEPEND"                   TEXT(1) COLLATE NOCASE,
    "DTO"                      TEXT(3) COLLATE NOCASE,
    "ORGANIZA"                 TEXT(2) COLLATE NOCASE,
    "RAMA"                     TEXT(1) COLLATE NOCASE,
    "NRO_EST"                  TEXT(4) COLLATE NOCASE,
    "CUE"                      LONG,
    "ANEXO"                    SHORT,
    "NOMBRE"                   TEXT(60) COLLATE NOCASE,
    "CALLE"                    TEXT(50) COLLATE NOCASE,
    "NRO"                      TEXT(10) COLLATE NOCASE,
    "CTE"                      TEXT(10) COLLATE NOCASE,
    "TE"                       TEXT(20) COLLATE NOCASE,
    "RPV"                      TEXT(10) COLLATE NOCASE,
    "E_MAIL"                   TEXT(60) COLLATE NOCASE,
    "CP"                       TEXT(10) COLLATE NOCASE,
    "IDLOCALIDAD"              SHORT,
    "DESC_LOC"                 TEXT(100) COLLATE NOCASE,
    "PARAJE"                   TEXT(50) COLLATE NOCASE,
    "IDAMBITO"                 SHORT,
    "IDCOOPERADORA"            SHORT,
    "IDSUBVENCION"             SHORT,
    "IDCATEGORIA"              SHORT,
    "IDTIPODEPENDENCIAPRIVADA" SHORT,
    "IDDESFAVORABILIDAD"       SHORT,
    "IDESTADO"                 SHORT,
    "ESHOGAR"                  BIT DEFAULT 0,
    "MODIFICADO"               BIT DEFAULT 0,
    -- service id of the reference master; carried, read only by the upgrade tool
    "IDSERV"                   SHORT,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CLAVE")
);

-- No key: the add-user dialog keeps user names unique and one user per school.
CREATE TABLE "USUARIOS" (
    "USUARIO"    TEXT(35) COLLATE NOCASE,
    "PRIVILEGIO" SHORT,
    "PSW"        TEXT(128) COLLATE NOCASE,  -- an Argon2id hash
    "CLAVE"      TEXT(10) COLLATE NOCASE
);

CREATE TABLE "EQUIPAMIENTO_INFORMATICO" (
    "CLAVE"      TEXT(10) COLLATE NOCASE NOT NULL,
    "FECHA"      DATETIME,
    "DATO"       SHORT NOT NULL,
    "VALOR"      TEXT(2) COLLATE NOCASE,
    "COMENTARIO" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CLAVE", "DATO")
);

CREATE TABLE "DATO_EQUIPAMIENTO_INFORMATICO" (
    "IdDato"     SHORT NOT NULL,
    "Dato"       TEXT(100) COLLATE NOCASE,
    "Comentario" TEXT(100) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("IdDato")
);

CREATE TABLE "BIBLIOTECA" (
    "CLAVE"  TEXT(10) COLLATE NOCASE NOT NULL,
    "IDDATO" SHORT NOT NULL,
    "VALOR"  SHORT NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CLAVE", "IDDATO")
);

-- the text column's name is not fixed elsewhere; "Dato" as in the other item tables
CREATE TABLE "DATO_BIBLIOTECA" (
    "idDato" SHORT NOT NULL,
    "Dato"   TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("idDato")
);

CREATE TABLE "MEDIO_AMBIENTE" (
    "CLAVE"       TEXT(10) COLLATE NOCASE NOT NULL,
    "CODIGO"      SHORT NOT NULL,
    "VALOR"       SHORT,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,   -- empty text allowed
    CONSTRAINT PrimaryKey PRIMARY KEY ("CLAVE", "CODIGO")
);

CREATE TABLE "DATO_MEDIO_AMBIENTE" (
    "CODIGO"      SHORT NOT NULL,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "PROGRAMAS" (
    "ID_PROGRAMA" LONG NOT NULL,
    "CLAVE"       TEXT(10) COLLATE NOCASE NOT NULL,
    "ID_DATO"     LONG,
    "MATRICULA"   LONG,
    "COMUNIDAD"   LONG,
    "ID_OTROS"    LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_PROGRAMA", "CLAVE")
);
CREATE INDEX "clave" ON "PROGRAMAS" ("CLAVE");
CREATE INDEX "ID_OTROS_PROYECTOS" ON "PROGRAMAS" ("ID_OTROS");
CREATE INDEX "ID_PROGRAMA" ON "PROGRAMAS" ("ID_DATO");
CREATE INDEX "ID_PROGRAMA1" ON "PROGRAMAS" ("ID_PROGRAMA");

CREATE TABLE "OTROS_PROGRAMAS" (
    "ID_OTROS"    LONG NOT NULL,
    "CLAVE"       TEXT(10) COLLATE NOCASE NOT NULL,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,
    "DEPENDENCIA" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_OTROS", "CLAVE")
);

-- third column: the programme's dependency (read by position)
CREATE TABLE "DATO_PROGRAMA" (
    "ID_DATO"     LONG NOT NULL,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,
    "DEPENDENCIA" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_DATO")
);

CREATE TABLE "NIVEL_PROGRAMA" (
    "COD_RAMA" TEXT(1) COLLATE NOCASE NOT NULL,
    "ID_DATO"  LONG NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("COD_RAMA", "ID_DATO")
);
