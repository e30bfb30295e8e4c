#pragma once

#include <cmath>

// The wave of the two wave styles, as a displacement along the push direction. Without ripple controls the
// wave runs everywhere inside the limits; with them it is a train of numWaves waves behind a front that
// propagation moves away from the start, the last fadeWaves of them dying out.
struct WarpWaveTrain {
    // The constants the waves have always been computed with.
    static constexpr double kTwoPi = 6.2831854;

    double amount;
    double waveLength;
    double propagation;
    int numWaves;
    int fadeWaves;

    // A wave everywhere: s is the coordinate along the wave.
    double steady(double s, double fade) const {
        return -amount * std::sin(kTwoPi * s / waveLength - kTwoPi * propagation) * fade;
    }

    // A ripple train: u is the distance from where the front starts.
    double ripple(double u, double fade) const {
        const double front = waveLength * propagation;
        const double behind = front - u;
        if (u >= front) return 0.0; // the wave has not arrived
        const double n = std::trunc(behind / waveLength + 1);
        if (n > numWaves) return 0.0; // the train has passed
        double amplitude = 1.0;
        if (n > numWaves - fadeWaves) amplitude = 0.8 * (numWaves * waveLength - behind) / (fadeWaves * waveLength);
        const double rise = 0.2 * waveLength;
        if (behind < rise) fade *= (behind / rise) * (behind / rise);
        return -amount * amplitude * std::sin(kTwoPi * u / waveLength - kTwoPi * propagation) * fade;
    }
};
