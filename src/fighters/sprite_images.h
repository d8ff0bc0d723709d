// Loading a record's sheets, colour layers and pick images for both looks.
#pragma once

struct AnimationRecord;

// Sheet surface and texture per look, then the six optional overlay and pick images, each
// missing one leaving null with its warning. folder and name as in the catalogue table.
void loadRecordImages(AnimationRecord& record, const char* folder, const char* name);
