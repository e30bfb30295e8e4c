#pragma once

#include <ostream>
#include <string>

class TestHost;

// Runs a script of host steps, one a line ('#' comments):
//   global-setup | params-setup | sequence-setup | global-setdown | setdown
//   open-project            re-set-up from the sequence data the composition hands over (its project)
//   render <frame>...       each frame into <out>/frame_NNNN.png (16 bits a channel for deep worlds, with a
//                           raw float dump beside float worlds)
//   flatten <file>          the flat data saved into <out>/<file> (the host project on disk)
//   resetup <file>          re-set-up from a flat file of <out> (or an absolute path): the reopened project
//   command <n>             any command number
//   withhold "<suite>" <version> | render-engine on|off | version <major> <minor> | format argb8|argb16|argb32f
//   expect <code>           the result the next step must answer (0 otherwise)
// Every step's result goes to the log. Answers 0 when every step answered what it had to and the host's
// handles saw no fault; 1 otherwise; 2 for a script that cannot be read.
int runHostScript(TestHost& host, const std::string& script, const std::string& outFolder, std::ostream& log);
