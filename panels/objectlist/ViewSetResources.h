#pragma once

// The View Set buttons' pictures, registered once before the first button is made.
void registerViewSetResources();
