-- Tables that only the reference database "bdUpdate.mdb" holds: the upgrade of older
-- databases copies them (and drops the categories again once it has used them).

CREATE TABLE "COD_CATEGORIAS" (
    "CODIGO"      LONG,
    "DESCRIPCION" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "Rpt_Secciones_esp" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "ID_SECCION"   LONG,
    "CODAREA"      LONG,
    "CT_NIVEL"     LONG,
    "CODCICLO"     LONG,
    "CT_TURNO"     TEXT(1) COLLATE NOCASE,
    "CT_SECCION"   TEXT(25) COLLATE NOCASE,
    "Cnt"          LONG
);
