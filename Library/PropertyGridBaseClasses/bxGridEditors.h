#pragma once

// Registers the property grid's default and additional editors (spin control,
// check box, ...) once, so that rows can be given them before any grid has
// been created; until then the toolkit's editor pointers are null.
void bxEnsureGridEditors();
