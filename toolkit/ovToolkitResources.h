#pragma once

// Registers the toolkit's compiled dialogs once; every user of them calls it first.
void ovRegisterToolkitResources();
