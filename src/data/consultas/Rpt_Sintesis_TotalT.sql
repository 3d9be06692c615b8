-- Total of each section of the synthesis: boys plus girls.
UPDATE CombinacionSeccionSexo SET T = M + F
