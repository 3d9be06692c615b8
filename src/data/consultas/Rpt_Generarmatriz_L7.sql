-- Empty matrix of listing 7 (integration area): one row per disability; the count columns by
-- level, cycle and sex stay empty (Null) until the build adds to them.
-- redactada: L7MATRIZ rows, one per disability, for the L7AGRUPAR counts.
-- Fills the predefined L7MATRIZ (INSERT INTO); the caller empties L7MATRIZ first.
INSERT INTO L7MATRIZ (CODDISC)
SELECT ee_DISCAPACIDAD_PREDOM.CODDISC
FROM ee_DISCAPACIDAD_PREDOM
