#pragma once

#include <cstdint>

class DAGNode;
class VellLayer;

// The flag word a View Set keeps for one row: the node flags of the row's display and lock switches (a switch
// the row lacks counts as the default: shown and unlocked) and whether its object's hierarchy is open.
namespace view_set_flags {

// The node flags a View Set stores and restores; no other flag of a node is touched.
uint32_t storedBits();
uint32_t flagWordOfRow(const VellLayer& row);
// Sets or clears each stored flag of the node from the word.
void applyFlagWord(DAGNode& node, uint32_t word);

} // namespace view_set_flags
