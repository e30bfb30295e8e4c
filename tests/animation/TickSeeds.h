#pragma once

#include <cctype>
#include <string>

// The project text with the seeds a new segment draws from the system's clock written as "tick", so that two
// runs that make the same segments write the same text.
inline std::string withTickSeeds(std::string text) {
    for (const std::string key : {"launchSeed ", "shuffleSeed ", "randomizeSeed "})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const size_t digits = at + key.size();
            size_t end = digits;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            text.replace(digits, end - digits, "tick");
        }
    return text;
}
