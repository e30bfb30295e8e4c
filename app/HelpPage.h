#pragma once

#include <memory>
#include <string>

class ovPicture;

// The help window's page: the text set on a light sheet of the given size, a line starting with '#' as a bold
// heading, every other line as body text, top to bottom with a margin. Lines that do not fit are left off.
std::unique_ptr<ovPicture> makeHelpPagePicture(int width, int height, const std::string& text);

// The text of the compiled-in data resource of that id, or empty when the program has none.
std::string helpPageText(int resourceId);
