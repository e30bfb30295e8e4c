// The material splits panel's edit state, which its bevel profile view draws from.
#pragma once

#include "render/gl/ProfileViewEdit.h"

class ProfileViewState : public ProfileViewEdit {};
