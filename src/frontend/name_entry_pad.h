// The name entry by pad: up and down choose the character under the cursor, right or the south
// button fixes it and moves on, left or the east button deletes, Start commits as Return does.
// A stored name keeps only its first word, so there is no blank to choose: down from "A" wraps
// round to "9".
#pragma once

// The characters up and down step through, in this order and round again.
constexpr const char NAME_PAD_CHARACTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The character step places after c in NAME_PAD_CHARACTERS (1 up, -1 down); 'A' for a
// character not in the list.
[[nodiscard]] char stepNameCharacter(char c, int step);
// The pad buttons pressed in a frame (PadButton bits) while the name entry is open. The
// character being chosen is already the name's last one, so the table shows it at the cursor
// and committing keeps it (a blank excepted). The first character or delete replaces the default
// name standing selected.
void handleNameEntryPad(unsigned presses);
// No character is being chosen (a new name entry opens).
void resetNameEntryPad();
