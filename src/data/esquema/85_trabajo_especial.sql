-- Work tables of the special-education statistics and listings that stand in
-- the shipped database (brought from the reference database by the upgrade):
-- grouping tables and matrices of the statistics sheets L3 to L8, inscriptions
-- per area, and students per disability. Each build drops and makes them again.
-- Matrix count columns start empty (Null); "_V" counts boys, "_M" girls.

CREATE TABLE "L3AGRUPAR" (
    "coddisc"  LONG,
    "CODCOND"  LONG,
    "ct_nivel" LONG,
    "codciclo" LONG,
    "Sexo"     TEXT(1) COLLATE NOCASE,
    "cant"     LONG
);

CREATE TABLE "L3MATRIZ" (
    "CODDISC"             LONG,
    "CODCOND"             LONG,
    "JI_V"                LONG,
    "JI_M"                LONG,
    "ED_PRIMARIA_1C_V"    LONG,
    "ED_PRIMARIA_1C_M"    LONG,
    "ED_PRIMARIA_2C_V"    LONG,
    "ED_PRIMARIA_2C_M"    LONG,
    "ED_SECUNDARIA_1C_V"  LONG,
    "ED_SECUNDARIA_1C_M"  LONG,
    "ED_SECUNDARIA_2C_V"  LONG,
    "ED_SECUNDARIA_2C_M"  LONG
);

CREATE TABLE "L5AGRUPAR" (
    "coddisc"  LONG,
    "ct_nivel" LONG,
    "Sexo"     TEXT(1) COLLATE NOCASE,
    "cant"     LONG
);

CREATE TABLE "L5MATRIZ" (
    "CODDISC" LONG,
    "OM_V"    LONG,
    "OM_M"    LONG,
    "PT_V"    LONG,
    "PT_M"    LONG
);

CREATE TABLE "L6AGRUPAR" (
    "coddisc"  LONG,
    "codciclo" LONG,
    "Sexo"     TEXT(1) COLLATE NOCASE,
    "cant"     LONG
);

CREATE TABLE "L6MATRIZ" (
    "CODDISC" LONG,
    "1C_V"    LONG,
    "1C_M"    LONG,
    "2C_V"    LONG,
    "2C_M"    LONG,
    "3C_V"    LONG,
    "3C_M"    LONG,
    "SC_V"    LONG,
    "SC_M"    LONG
);

CREATE TABLE "L7AGRUPAR" (
    "coddisc"  LONG,
    "ct_nivel" LONG,
    "codciclo" LONG,
    "Sexo"     TEXT(1) COLLATE NOCASE,
    "cant"     LONG
);

CREATE TABLE "L7MATRIZ" (
    "CODDISC"            LONG,
    "JI_V"               LONG,
    "JI_M"               LONG,
    "ED_PRIMARIA_1C_V"   LONG,
    "ED_PRIMARIA_1C_M"   LONG,
    "ED_PRIMARIA_2C_V"   LONG,
    "ED_PRIMARIA_2C_M"   LONG,
    "ED_SECUND_1C_V"     LONG,
    "ED_SECUND_1C_M"     LONG,
    "ED_SECUND_2C_V"     LONG,
    "ED_SECUND_2C_M"     LONG,
    "OTRA_OFER_V"        LONG,
    "OTRA_OFER_M"        LONG,
    "PUESTO_TRAB_V"      LONG,
    "PUESTO_TRAB_M"      LONG
);

-- SEGUN 0: by level and attention type; 1: by level and place of classes
CREATE TABLE "L8MATRIZ" (
    "SEGUN"        LONG,
    "Nivel_Cod"    LONG,
    "Atencion_Cod" LONG,
    "Cant"         LONG
);

CREATE TABLE "Rpt_TArea1" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "CT_MODAL"     LONG,
    "Cnt"          LONG
);

CREATE TABLE "Rpt_TArea2" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "CT_MODAL"     LONG,
    "Cnt"          LONG
);

CREATE TABLE "Rpt_TArea3" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "CT_MODAL"     LONG,
    "Cnt"          LONG
);

CREATE TABLE "Rpt_TArea4" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "CT_MODAL"     LONG,
    "Cnt"          LONG
);

CREATE TABLE "Rpt_TArea5" (
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO" SHORT,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "CT_MODAL"     LONG,
    "Cnt"          LONG
);

CREATE TABLE "RptDisc" (
    "CODDISC"       LONG,
    "NOMDISC"       TEXT(255) COLLATE NOCASE,
    "I_JM_V"        LONG,
    "I_JM_M"        LONG,
    "I_JI_V"        LONG,
    "I_JI_M"        LONG,
    "PRIMARIA_1C_M" LONG,
    "PRIMARIA_1C_V" LONG,
    "PRIMARIA_2C_M" LONG,
    "PRIMARIA_2C_V" LONG,
    "SECUND_1C_M"   LONG,
    "SECUND_1C_V"   LONG,
    "SECUND_2C_M"   LONG,
    "SECUND_2C_V"   LONG
);

CREATE TABLE "RptDisc_Nivel" (
    "CT_MODAL" LONG,
    "CODDISC"  LONG,
    "CT_NIVEL" LONG,
    "CODCICLO" LONG,
    "SEXO"     TEXT(1) COLLATE NOCASE,
    "Cant"     LONG
);
