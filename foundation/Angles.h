#pragma once

#include <numbers>

// The angle constants of every computation. Pi is the single-precision value 3.1415927 held in a double, and the degree
// factors are the rounded numbers derived from it: meshes, smoothing limits, texture coordinates and the angles
// that come back from matrices were computed with exactly these values, so a more precise pi would move vertices
// of stored projects and flip comparisons made at their limits.
inline constexpr double kPi = 3.1415927;
inline constexpr double kTwoPi = 6.2831854;
// Pi / 2 as the spherical mappings use it (one digit shorter than kPi / 2).
inline constexpr double kHalfPi = 1.5707963;

// Euler, axis-angle and quaternion angles convert with the quotients of kPi.
inline constexpr double kDegreesToRadians = kPi / 180.0;
inline constexpr double kRadiansToDegrees = 180.0 / kPi;
// Smoothing limits, corner splits, spikes, bearings and turn angles use the quotients rounded to eleven digits.
inline constexpr double kRadiansPerDegree = 0.01745329278;
inline constexpr double kDegreesPerRadian = 57.2957786667;

// For wrapping the results of the standard library's trigonometry, whose period is the exact pi.
inline constexpr double kExactPi = std::numbers::pi;
