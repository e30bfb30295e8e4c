#pragma once

class SceneMember;

// The three variants of one kind of port, made in the order Preview2D, Preview, Render under the names of a
// static table: members that make many of the same ports keep them together in one block this way, instead of
// one allocation per port.
template <class Port>
struct VariantPorts {
    VariantPorts(const char* const (&names)[3], SceneMember* owner)
        : at{{names[0], owner}, {names[1], owner}, {names[2], owner}} {}

    Port at[3];
};
