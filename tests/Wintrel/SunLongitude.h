#pragma once
// A second source for the solar terms: the sun's apparent geocentric longitude from
// the Earth's heliocentric longitude of the truncated VSOP87 series (the terms of the
// usual astronomical handbooks, good to about a tenth of an arcsecond, some three
// seconds of time), nutation in longitude from the leading IAU 1980 terms, the FK5
// correction and aberration; Delta T from the polynomials of the eclipse canon.
// Times are Julian days; the moments of the terms come out in dynamical time.

#include <cmath>
#include <cstddef>

namespace sunlongitude {

constexpr double kPi = 3.14159265358979323846;
inline double Rad(double degrees) { return degrees * kPi / 180.0; }
inline double Deg(double radians) { return radians * 180.0 / kPi; }

struct Term {
    double a, b, c;
};

constexpr Term kL0[] = {
    {175347046, 0, 0},         {3341656, 4.6692568, 6283.07585}, {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849}, {3418, 2.8289, 3.5231},          {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194}, {2343, 6.1352, 3930.2097},       {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.691},   {1199, 1.1096, 1577.3435},       {990, 5.233, 5884.927},
    {902, 2.045, 26.298},      {857, 3.508, 398.149},           {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},    {505, 4.583, 18849.228},         {492, 4.205, 775.523},
    {357, 2.92, 0.067},        {317, 5.849, 11790.629},         {284, 1.899, 796.298},
    {271, 0.315, 10977.079},   {243, 0.345, 5486.778},          {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},    {202, 2.458, 6069.777},          {156, 0.833, 213.299},
    {132, 3.411, 2942.463},    {126, 1.083, 20.775},            {115, 0.645, 0.98},
    {103, 0.636, 4694.003},    {102, 0.976, 15720.839},         {102, 4.267, 7.114},
    {99, 6.21, 2146.17},       {98, 0.68, 155.42},              {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},        {85, 3.67, 71430.7},             {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},      {75, 1.76, 5088.63},             {74, 3.5, 3154.69},
    {74, 4.68, 801.82},        {70, 0.83, 9437.76},             {62, 3.98, 8827.39},
    {61, 1.82, 7084.9},        {57, 2.78, 6286.6},              {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},       {52, 0.19, 12139.55},            {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},       {49, 0.49, 1194.45},             {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},       {39, 6.17, 10447.39},            {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},       {36, 1.71, 2352.87},             {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},      {30, 0.44, 83996.85},            {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr Term kL1[] = {
    {628331966747, 0, 0},   {206059, 2.678235, 6283.07585}, {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
    {119, 5.796, 26.298},   {109, 2.966, 1577.344},         {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},     {67, 4.41, 5507.55},            {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.4, 796.3},       {36, 0.47, 775.52},             {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},    {19, 4.97, 213.3},              {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},    {15, 1.21, 10977.08},           {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},    {12, 2.08, 4694},               {11, 0.77, 553.57},         {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},    {9, 2.7, 242.73},               {9, 5.64, 951.72},          {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},     {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},        {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},     {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},    {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},     {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15},    {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term kL3[] = {{289, 5.844, 6283.076}, {35, 0, 0},           {17, 5.49, 12566.15}, {3, 5.2, 155.42},
                        {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73}};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};
// The radius vector only scales the aberration: its leading terms are enough.
constexpr Term kR0[] = {{100013989, 0, 0},          {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
                        {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},        {1576, 2.8469, 7860.4194}};
constexpr Term kR1[] = {{103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}};

template <std::size_t N>
double Series(const Term (&terms)[N], double tau)
{
    double sum = 0;
    for (const Term& t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Multiples of D, M, M', F and Omega, and the coefficient in 0.0001" (and its change a century).
struct NutationTerm {
    int d, m, mp, f, om;
    double a, perCentury;
};
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
};

// Nutation in longitude, arcseconds, T in Julian centuries from J2000.
inline double NutationInLongitude(double T)
{
    const double d = Rad(297.85036 + 445267.111480 * T - 0.0019142 * T * T + T * T * T / 189474);
    const double m = Rad(357.52772 + 35999.050340 * T - 0.0001603 * T * T - T * T * T / 300000);
    const double mp = Rad(134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250);
    const double f = Rad(93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270);
    const double om = Rad(125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000);
    double sum = 0;
    for (const NutationTerm& n : kNutation)
        sum += (n.a + n.perCentury * T) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
    return sum * 1e-4;
}

// The sun's apparent longitude of date in degrees [0, 360) at a Julian day of dynamical time.
inline double ApparentLongitude(double jde)
{
    const double T = (jde - 2451545.0) / 36525.0;
    const double tau = T / 10;
    const double earth =
        (Series(kL0, tau) +
         tau * (Series(kL1, tau) +
                tau * (Series(kL2, tau) + tau * (Series(kL3, tau) + tau * (Series(kL4, tau) + tau * Series(kL5, tau)))))) /
        1e8;
    const double radius = (Series(kR0, tau) + tau * Series(kR1, tau)) / 1e8;
    const double arcsec = -0.09033 + NutationInLongitude(T) - 20.4898 / radius;
    const double longitude = std::fmod(Deg(earth) + 180.0 + arcsec / 3600.0, 360.0);
    return longitude < 0 ? longitude + 360.0 : longitude;
}

// Delta T = TT - UT in seconds for a decimal year of 1900 to 2050.
inline double DeltaT(double year)
{
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    const double t = year - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
}

// Julian day of a Gregorian date (day with its fraction).
inline double JulianDay(int year, int month, double day)
{
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

struct CalendarDay {
    int year, month, day;
    double fraction;  // of the day past midnight
};

inline CalendarDay DayOf(double jd)
{
    jd += 0.5;
    const double z = std::floor(jd), f = jd - z;
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524, c = std::floor((b - 122.1) / 365.25), d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    const int month = int(e < 14 ? e - 1 : e - 13);
    return {int(month > 2 ? c - 4716 : c - 4715), month, int(b - d - std::floor(30.6001 * e)), f};
}

// The moment (dynamical time) the sun reaches the longitude, searched from a guess
// within a few days of it.
inline double MomentOfLongitude(double degrees, double guess)
{
    double jde = guess;
    for (int i = 0; i < 20; ++i) {
        const double off = std::fmod(degrees - ApparentLongitude(jde) + 540.0, 360.0) - 180.0;
        jde += off / 0.98564736;
        if (std::fabs(off) < 1e-9)
            break;
    }
    return jde;
}

}  // namespace sunlongitude
