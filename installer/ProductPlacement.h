#pragma once

#include <string>

// Where a product lands inside the chosen location, and which earlier installs may be cleared away. Both the
// product folder and the product's former folder lie directly in the location, resolved to its real path; a
// folder is only ever moved to the trash when it bears the marker an earlier install of ours left in it, so
// neither the location itself nor a folder of someone else's is touched.
constexpr char kInstallMarkerName[] = ".orvalis-installed";
constexpr char kMakerPrefix[] = "Orvalis ";

struct ProductPlacement {
    std::string location;     // the chosen location, resolved
    std::string target;       // what the product is copied into: location/product, or location itself
    std::string formerFolder; // location/<name after the maker prefix>, or empty
    bool madeProductFolder = false;
};

// Resolves the location (made when missing) and makes location/productFolderName unless the name is empty or the
// product copies into the location itself (FxPlug). Anything at the product folder's name other than a real
// folder (a link, a file) is refused. False with the problem in `problem` (the path the user should know of).
bool placeProduct(const std::string& location, const std::string& productFolderName, bool intoLocationItself,
                  ProductPlacement& placement, std::string& problem);
// Whether the folder (not followed when a link) holds our marker.
bool bearsInstallMarker(const std::string& folder);
// Leaves the marker, naming the product, in a folder an install filled.
bool writeInstallMarker(const std::string& folder, const std::string& productName);
// Moves a folder holding our marker to the trash. Answers 1 when moved, 0 when there was nothing of ours to
// move (no such folder, or no marker), -1 when the move failed.
int trashMarkedFolder(const std::string& folder);
