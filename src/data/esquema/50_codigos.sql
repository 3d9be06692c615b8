-- Code tables: structure of education (types, levels, study years, cycles,
-- shifts, section types, modalities, terminalities, places, areas), states and
-- reasons for leaving, the school's identity codes, staff posts, and the codes
-- used for persons, families, health and the school food service.
-- Names and descriptions of codes are TEXT(255) unless a width is fixed.

-- Structure of education -------------------------------------------------

CREATE TABLE "COD_TIPO_ED" (
    "CODIGO"  LONG NOT NULL,
    "DESCRIP" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "COD_NIVEL" (
    "CODIGO"   LONG NOT NULL,
    "DESCRIP"  TEXT(255) COLLATE NOCASE,
    "MULTIPLE" BIT DEFAULT 0,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "ANIOS_ESTUDIO" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "CT_ANO_ES"  LONG,
    "ANIO_EST"   TEXT(50) COLLATE NOCASE,
    "SINEFECTO"  BIT DEFAULT 0
);

CREATE TABLE "CICLOS" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "CODCICLO"   LONG,
    "NOMCICLO"   TEXT(50) COLLATE NOCASE
);

CREATE TABLE "COD_TURNOS" (
    "CODIGO"     TEXT(1) COLLATE NOCASE,
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "DESCRIP"    TEXT(50) COLLATE NOCASE
);

CREATE TABLE "TIPSECC" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "CT_TIPO_SE" TEXT(6) COLLATE NOCASE,
    "DESCTIPSEC" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "COD_MODALIDAD" (
    "COD_NIVEL"     LONG,
    "COD_MODALIDAD" LONG,
    "NOM_MODALIDAD" TEXT(255) COLLATE NOCASE
);

-- Rows are identified by (COD_MODALIDAD, COD_TERMINALIDAD); no key is declared.
-- AGREGADA: "S"/"N", or the text of True for a terminality typed by the user.
CREATE TABLE "COD_TERMINALIDAD" (
    "COD_MODALIDAD"     LONG,
    "COD_TERMINALIDAD"  LONG,
    "NOM_TERMNALIDAD"   TEXT(255) COLLATE NOCASE,
    "DURACION"          SHORT,
    "TIPO_TERMINALIDAD" BYTE,
    "AGREGADA"          TEXT(10) COLLATE NOCASE
);

CREATE TABLE "COD_LUGAR_CLASE" (
    "COD_LUGAR"  BYTE NOT NULL,
    "DESC_LUGAR" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("COD_LUGAR")
);

CREATE TABLE "AREAS" (
    "ID_AREA"     SHORT NOT NULL,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_AREA")
);

CREATE TABLE "AREAS_NIVEL" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "CT_ANO_ES"  LONG,
    "ID_AREA"    SHORT
);

CREATE TABLE "TS_NIVEL_COMPATIBLE" (
    "NIVEL1" LONG,
    "NIVEL2" LONG
);

CREATE TABLE "SOBREEDAD" (
    "CT_TIPOED"  LONG,
    "NOM_TIPOED" TEXT(50) COLLATE NOCASE,
    "CT_NIVEL"   LONG,
    "NOMNIV_EST" TEXT(50) COLLATE NOCASE,
    "ANIO_EST"   SHORT,
    "EDAD_COD"   SHORT
);

-- CODIGO holds the level code as text ("60")
CREATE TABLE "nivelReporte" (
    "CODIGO"      TEXT(10) COLLATE NOCASE,
    "DESCRIP"     TEXT(255) COLLATE NOCASE,
    "ABREVIATURA" TEXT(50) COLLATE NOCASE
);

-- COD_MODALIDAD: the abbreviation lookup reads it with the level.
CREATE TABLE "modalidadReporte" (
    "COD_NIVEL"     LONG,
    "COD_MODALIDAD" LONG,
    "ABREVIATURA"   TEXT(50) COLLATE NOCASE,
    "NOM_MODALIDAD" TEXT(255) COLLATE NOCASE
);

-- States and reasons ------------------------------------------------------

CREATE TABLE "ESTADO" (
    "ID_ESTADO"    SHORT NOT NULL,
    "DESCR_ESTADO" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_ESTADO")
);

CREATE TABLE "ESTADOS_ANUALES" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "ID_ESTADO"  SHORT
);

CREATE TABLE "ESTADOS_PROMOCION" (
    "CT_TIPO_ED" LONG,
    "CT_NIVEL"   LONG,
    "ID_ESTADO"  SHORT
);

CREATE TABLE "MOTIVO_BAJA" (
    "idMotivo"    INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "descripcion" TEXT(80) COLLATE NOCASE NOT NULL,
    "tipo_baja"   TEXT(50) COLLATE NOCASE NOT NULL
);

CREATE TABLE "MOMENTO_CALIFICACION" (
    "Id_momento"  LONG NOT NULL,
    "Descripcion" TEXT(50) COLLATE NOCASE,
    "Comentario"  TEXT(100) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Id_momento")
);

-- The school's identity codes --------------------------------------------

CREATE TABLE "COD_RAMAS" (
    "COD"   TEXT(1) COLLATE NOCASE NOT NULL,
    "DESC_" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("COD")
);

CREATE TABLE "COD_ORGANIZACION" (
    "CODIGO"          TEXT(2) COLLATE NOCASE NOT NULL,
    "DESCRIP"         TEXT(255) COLLATE NOCASE,
    "RAMA"            TEXT(1) COLLATE NOCASE,
    "ESTABLECIMIENTO" TEXT(2) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "COD_DISTRITOS" (
    "CODIGO"     TEXT(3) COLLATE NOCASE NOT NULL,
    "DESCRIPCIO" TEXT(255) COLLATE NOCASE,
    "REGION"     TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "COD_DEPENDENCIAS" (
    "CODIGO"     TEXT(1) COLLATE NOCASE NOT NULL,
    "DESCRIPCIO" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO")
);

CREATE TABLE "TS_LOCALIDADES" (
    "IDLOCALIDAD"          SHORT,
    "CODIGODISTRITO"       TEXT(3) COLLATE NOCASE,
    "ESLOCALIDAD"          BIT DEFAULT 0,
    "descripcionLocalidad" TEXT(100) COLLATE NOCASE
);
CREATE INDEX "idLocalidad" ON "TS_LOCALIDADES" ("IDLOCALIDAD");

CREATE TABLE "TS_UBICACIONES" (
    "Id"          SHORT NOT NULL,
    "Descripcion" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Id")
);

CREATE TABLE "TS_CATEGORIAS" (
    "Id"          SHORT NOT NULL,
    "Descripcion" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Id")
);

CREATE TABLE "TS_COOPERADORA" (
    "Id"          SHORT NOT NULL,
    "Descripcion" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Id")
);

CREATE TABLE "TS_SUBVENCION" (
    "Id"          SHORT NOT NULL,
    "Descripcion" TEXT(50) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Id")
);

-- the establishment window lists the text column under this name
CREATE TABLE "TS_DESFAVORABILIDAD" (
    "idDesfavorabilidad"          SHORT,
    "descripcionDesfavorabilidad" TEXT(255) COLLATE NOCASE
);
CREATE INDEX "idDesfavorabilidad" ON "TS_DESFAVORABILIDAD" ("idDesfavorabilidad");

-- the establishment window lists the text column under this name
CREATE TABLE "TS_TIPOS_DEPENDENCIA_PRIVADA" (
    "idTipoDependenciaPrivada"       SHORT,
    "descripcionTipoDependenciaPriv" TEXT(255) COLLATE NOCASE
);
CREATE INDEX "idTipoDependenciaPrivada" ON "TS_TIPOS_DEPENDENCIA_PRIVADA" ("idTipoDependenciaPrivada");

-- Staff posts and situations ---------------------------------------------

CREATE TABLE "CARGOS" (
    "CARGO"       TEXT(50) COLLATE NOCASE NOT NULL,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CARGO")
);

CREATE TABLE "COD_SITUAC_REVISTA" (
    "COD_SIT_REV"   SHORT NOT NULL,
    "NOM_SIT_REV"   TEXT(30) COLLATE NOCASE NOT NULL,
    "ABREV_SIT_REV" TEXT(5) COLLATE NOCASE NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("COD_SIT_REV")
);

-- Persons, families and health -------------------------------------------

CREATE TABLE "PARENTESCO" (
    "ID_PARENTESCO"  SHORT,
    "NOM_PARENTESCO" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "NIVEL_INSTRUC" (
    "ID_NIVEL_INSTRUC"   SHORT,
    "DESC_NIVEL_INSTRUC" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "NACIONALIDADES" (
    "ID_NACIONALIDAD" SHORT,
    "NACIONALIDAD"    TEXT(50) COLLATE NOCASE,
    "LIMITROFE"       TEXT(1) COLLATE NOCASE,
    "NACION"          TEXT(50) COLLATE NOCASE
);

-- provinces offered as destination of a student who leaves
CREATE TABLE "PROVINCIA" (
    "ID_PROVINCIA" SHORT,
    "PROVINCIA"    TEXT(50) COLLATE NOCASE
);

CREATE TABLE "CATEGORIA_OCUPACION" (
    "idCategoria" SHORT NOT NULL,
    "descripcion" TEXT(255) COLLATE NOCASE NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("idCategoria")
);

CREATE TABLE "DATO_OTROSDATOS" (
    "IdDato"     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,   -- COUNTER
    "Dato"       TEXT(100) COLLATE NOCASE,
    "Comentario" TEXT(100) COLLATE NOCASE
);

CREATE TABLE "DATO_FICHASALUD" (
    "IdDato"     SHORT NOT NULL,
    "Dato"       TEXT(100) COLLATE NOCASE,
    "Comentario" TEXT(100) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY ("IdDato")
);

CREATE TABLE "OS" (
    "OBRASOCIAL" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "SAE" (
    "Codigo"        SHORT NOT NULL,
    "Descripcion"   TEXT(50) COLLATE NOCASE,
    "Modalidad"     SHORT,
    "CODIGOVIGENTE" BIT DEFAULT 0,
    CONSTRAINT PrimaryKey PRIMARY KEY ("Codigo")
);

CREATE TABLE "DNI_LI_L" (
    "ANIO_NAC" SHORT,
    "LI"       LONG,
    "LS"       LONG
);

-- body-mass percentiles by sex and age in months; only the columns that the
-- stored health queries read
CREATE TABLE "percentilesIMC_edad" (
    "sexo"       TEXT(1) COLLATE NOCASE,
    "edad_meses" LONG,
    "P5"         DOUBLE,
    "P95"        DOUBLE
);
