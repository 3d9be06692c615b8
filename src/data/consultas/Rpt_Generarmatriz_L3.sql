-- Empty matrix of listing 3 (attention at home): one row per disability and condition, plus a
-- condition-0 row for students without a condition; the count columns stay empty (Null) until
-- the build adds to them.
-- redactada: L3MATRIZ rows (CODDISC, CODCOND) for every pair an L3AGRUPAR row can name.
-- Fills the predefined L3MATRIZ (INSERT INTO); the caller empties L3MATRIZ first.
INSERT INTO L3MATRIZ (CODDISC, CODCOND)
SELECT ee_CONDICION.CODDISC, ee_CONDICION.CODCOND
FROM ee_CONDICION
INNER JOIN ee_DISCAPACIDAD_PREDOM ON ee_DISCAPACIDAD_PREDOM.CODDISC = ee_CONDICION.CODDISC
UNION ALL
SELECT ee_DISCAPACIDAD_PREDOM.CODDISC, 0
FROM ee_DISCAPACIDAD_PREDOM
WHERE NOT EXISTS (SELECT 1 FROM ee_CONDICION
                  WHERE ee_CONDICION.CODDISC = ee_DISCAPACIDAD_PREDOM.CODDISC
                    AND ee_CONDICION.CODCOND = 0)
