-- Drop-outs of each section of the synthesis: boys plus girls.
UPDATE CombinacionSeccionSexo SET BT = BM + BF
