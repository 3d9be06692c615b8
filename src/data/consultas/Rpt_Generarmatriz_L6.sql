-- Empty matrix of listing 6 (vocational area): one row per disability; the count columns by cycle
-- (1C, 2C, 3C, SC without cycle) stay empty (Null) until the build adds to them.
-- redactada: L6MATRIZ rows, one per disability, for the L6AGRUPAR counts.
-- Fills the predefined L6MATRIZ (INSERT INTO); the caller empties L6MATRIZ first.
INSERT INTO L6MATRIZ (CODDISC)
SELECT ee_DISCAPACIDAD_PREDOM.CODDISC
FROM ee_DISCAPACIDAD_PREDOM
