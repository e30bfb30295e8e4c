#pragma once

class ovStringTable;

// The interface's texts by number, which the panels fetch instead of writing their labels into their code.
// Three of them (4, 53 and 54) read differently in the standalone application and in the plug-ins.
enum class AppRole { Standalone, PlugIn };

// Adds every text in increasing number order, the role-dependent ones for the given role.
void fillUIStringTable(ovStringTable& table, AppRole role);
// The text of the current application's table, or null without an application, a table or such a number. The
// application installs it as the system's uiString when it starts.
const char* applicationUiString(int number);
