// The View menu of a scene view's camera bar: standard directions, fitting, and views saved under a name in the
// document's camera-view manager.
#pragma once

#include <functional>
#include <string>

class VellSceneView;

// The View menu's commands (10512-10521 standard views, 10522 fit all, 10523 fit selected, 10524 save, 10526 and
// up the named views) on the view's camera; ids below 0 and past the last named view do nothing.
void applyViewCommand(VellSceneView& view, int command);

// How the save-view dialog asks its two questions; the toolkit's input dialog and alert unless replaced.
struct NamedViewQuestions {
    // False when cancelled; the name is up to 255 characters.
    std::function<bool(std::string& name)> askName;
    std::function<bool(const char* message)> confirmReplace;
};
NamedViewQuestions toolkitNamedViewQuestions(VellSceneView& view);

// Saves the view's camera under a name asked for; a name in use (compared exactly) is replaced only when the user
// agrees, and the replacement goes to the end of the list. False when nothing was saved.
bool saveNamedView(VellSceneView& view, const NamedViewQuestions& questions);
