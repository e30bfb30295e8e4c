#pragma once

class ovEditField;

// Tab and Shift+Tab through a control's one or two edit fields: Tab moves from the first field to the second
// and then out of the control, Shift+Tab the reverse. Each answers whether the focus stays inside the control;
// `second` may be null.
bool takeFocusForwardThroughFields(ovEditField* first, ovEditField* second);
bool takeFocusBackwardThroughFields(ovEditField* first, ovEditField* second);
