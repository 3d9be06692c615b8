-- Empty matrix of listing 5 (pre-occupational area): one row per disability; the OM_ and PT_
-- count columns stay empty (Null) until the build adds to them.
-- redactada: L5MATRIZ rows, one per disability, for the L5AGRUPAR counts.
-- Fills the predefined L5MATRIZ (INSERT INTO); the caller empties L5MATRIZ first.
INSERT INTO L5MATRIZ (CODDISC)
SELECT ee_DISCAPACIDAD_PREDOM.CODDISC
FROM ee_DISCAPACIDAD_PREDOM
