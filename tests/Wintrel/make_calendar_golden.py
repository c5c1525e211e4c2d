#!/usr/bin/python3
"""Builds the lunar calendar golden files of the clock tests, once, by hand.

Two independent sources are compared day by day for 1901-01-01 .. 2050-12-31:
  * python3-lunardate (a packed month table of its own), and
  * an astronomical calendar computed here with python3-ephem: new moons and the
    sun's apparent ecliptic longitude of date, in Beijing time (local mean time until 1928, UTC+8 since);
    the month holding the winter solstice is month 11, and in a year of 13 months
    between two such months the first month without a principal term is the leap
    month.
Where the two disagree the astronomical month is taken and the disagreement is
printed, so the settled months can be read from the run's output.

Outputs (in the folder of this script, under data/):
  lunar_months.txt  one line per lunar month from 1901-01-01 to the end of lunar 2050:
                    solar-start lunar-year month leap days
  solar_terms.txt   one line per year: year and the days of its 24 solar terms
With --tables the packed C++ tables of the calendar are printed on stdout.

Needs only: apt-get install python3-lunardate python3-ephem (not needed by the build).
"""
import datetime
import math
import os
import sys

import ephem
from lunardate import LunarDate

# The calendar has been reckoned in UTC+8 since 1929; before, in Beijing's local time
# (116 deg 25 min E, 14 min 20 s behind UTC+8) and, before 1912, with older tables of
# the sun and moon. A new moon of those years that falls between midnight of the two
# reckonings cannot be dated by the astronomy alone: there the day the independent
# table gives is kept when it is one of the two.
BEIJING_MEAN = (7 + 45 / 60 + 40 / 3600) * ephem.hour
STANDARD = 8 * ephem.hour
SWITCH = ephem.Date("1929/1/1") - STANDARD
FIRST = datetime.date(1901, 1, 1)
LAST = datetime.date(2050, 12, 31)


MODE = {"early": BEIJING_MEAN}


def local_day(d):
    """Calendar day in Beijing of an ephem date."""
    offset = MODE["early"] if d < SWITCH else STANDARD
    y, m, dd, *_ = ephem.Date(d + offset).tuple()
    return datetime.date(y, m, dd)


def sun_longitude(d):
    s = ephem.Sun()
    s.compute(d)
    eq = ephem.Equatorial(s.g_ra, s.g_dec, epoch=d)
    return math.degrees(ephem.Ecliptic(eq, epoch=d).lon)


def term_time(year, degrees):
    """Moment the sun reaches the longitude, near its date in the year."""
    # Longitude 270 (winter solstice) is near 21 December; the sun moves ~0.9856 deg a day.
    guess = ephem.Date(datetime.datetime(year, 1, 1)) + ((degrees - 280.0) % 360.0) / 0.98565 + 0.0
    d = guess
    for _ in range(50):
        diff = (degrees - sun_longitude(d) + 180.0) % 360.0 - 180.0
        if abs(diff) < 1e-7:
            break
        d = d + diff / 0.98565
    return ephem.Date(d)


# Terms within seconds of midnight, where this computation's ecliptic of date is not
# exact enough: the day of the VSOP87 computation in LunarCalendarTest.cpp.
SETTLED_TERMS = {(1951, 24): datetime.date(1951, 12, 23)}


def solar_terms(year):
    """The 24 term days of a Gregorian year, January's two first."""
    days = []
    for m in range(12):
        for k in range(2):
            lon = (285 + 30 * m + 15 * k) % 360
            days.append(SETTLED_TERMS.get((year, 2 * m + k + 1)) or local_day(term_time(year, lon)))
    return days


def astronomical_months():
    """List of (start day, lunar year, month, leap) from late 1899 to early 2052."""
    moons = []
    d = ephem.Date(datetime.datetime(1899, 10, 1))
    while True:
        d = ephem.next_new_moon(d)
        day = local_day(d)
        moons.append(day)
        if day > datetime.date(2052, 3, 1):
            break
        d = ephem.Date(d + 1)
    principal = []
    for y in range(1899, 2053):
        for m in range(12):
            principal.append(local_day(term_time(y, (300 + 30 * m) % 360)))
    principal = sorted(set(principal))
    solstices = [local_day(term_time(y, 270)) for y in range(1899, 2052)]

    def month_of(day):
        i = max(k for k, s in enumerate(moons) if s <= day)
        return i

    def has_principal(i):
        return any(moons[i] <= p < moons[i + 1] for p in principal)

    out = []
    for a, b in zip(solstices, solstices[1:]):
        i0, i1 = month_of(a), month_of(b)
        count = i1 - i0
        assert count in (12, 13), (a, count)
        leap_index = None
        if count == 13:
            for i in range(i0 + 1, i1):
                if not has_principal(i):
                    leap_index = i
                    break
        number = 11
        lyear = a.year  # month 11 of the solstice's year
        for i in range(i0, i1):
            leap = i == leap_index
            if i != i0 and not leap:
                number += 1
                if number == 13:
                    number = 1
                    lyear += 1
            if leap:
                pass
            out.append((moons[i], lyear, number, leap))
    return out, moons


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    MODE["early"] = STANDARD
    alt_months, _ = astronomical_months()
    alt_starts = [m[0] for m in alt_months]
    MODE["early"] = BEIJING_MEAN
    months, _ = astronomical_months()
    starts = [m[0] for m in months]

    def astro_of(table, table_starts, day):
        k = max(i for i, s in enumerate(table_starts) if s <= day)
        s, ly, lm, leap = table[k]
        return (ly, lm, (day - s).days + 1, leap)

    # Day-by-day comparison with lunardate.
    # Through the last day of lunar 2050, so that its months are complete.
    end = next(s for s, ly, lm, leap in alt_months if ly == 2051) - datetime.timedelta(days=1)
    day = FIRST
    disagree = {}
    settled = []  # (day, lunar year, month, day, leap) of every day
    while day <= end:
        astro = astro_of(months, starts, day)
        ld = LunarDate.fromSolarDate(day.year, day.month, day.day)
        other = (ld.year, ld.month, ld.day, bool(ld.isLeapMonth))
        chosen = astro
        if day.year < 1929:
            alt = astro_of(alt_months, alt_starts, day)
            if alt != astro and other in (astro, alt):
                chosen = other
        if chosen != other:
            key = (chosen[0], chosen[1], chosen[3])
            disagree.setdefault(key, []).append((day, other, chosen))
        settled.append((day,) + chosen)
        day += datetime.timedelta(days=1)
    # The settled days become months again.
    months, starts = [], []
    for row in settled:
        if row[3] == 1 or not months:
            months.append((row[0] - datetime.timedelta(days=row[3] - 1), row[1], row[2], row[4]))
            starts.append(months[-1][0])
    starts.append(end + datetime.timedelta(days=1))
    total = sum(len(v) for v in disagree.values())
    report = [f"days where lunardate and the astronomical calendar disagree: {total}"]
    for key, rows in sorted(disagree.items()):
        report.append(f"  lunar {key[0]} month {key[1]}{' (leap)' if key[2] else ''}: {len(rows)} days, "
              f"first {rows[0][0]} lunardate {rows[0][1]} astronomical {rows[0][2]}")
    print("\n".join(report), file=sys.stderr)

    # Months covering the golden range (lunar 1900-11 .. the month holding 2050-12-31).
    first, last = 0, len(months) - 1
    with open(os.path.join(here, "data", "lunar_months.txt"), "w") as f:
        f.write("# solar start, lunar year, month, leap (1/0), days; 1901-01-01 to the end of lunar 2050\n")
        f.write("# made by make_calendar_golden.py; settled against python3-lunardate:\n")
        for line in report:
            f.write(f"# {line}\n")
        for i in range(first, last + 1):
            s, ly, lm, leap = months[i]
            days = (starts[i + 1] - s).days
            f.write(f"{s.isoformat()} {ly} {lm} {int(leap)} {days}\n")

    with open(os.path.join(here, "data", "solar_terms.txt"), "w") as f:
        f.write("# year, then the days of its 24 solar terms (January's two first)\n")
        for y in range(1901, 2051):
            f.write(f"{y} " + " ".join(str(d.day) for d in solar_terms(y)) + "\n")

    if "--tables" in sys.argv:
        print_tables(months, starts)


def print_tables(months, starts):
    words, leaps = [], []
    for y in range(1901, 2053):
        ms = [(i, m) for i, m in enumerate(months) if m[1] == y]
        if y > 2050:
            words.append(0)
            leaps.append(0)
            continue
        word, bit, leap_month = 0, 15, 0
        for i, (s, ly, lm, leap) in ms:
            if (starts[i + 1] - s).days == 30:
                word |= 1 << bit
            bit -= 1
            if leap:
                leap_month = lm
        words.append(word)
        leaps.append(leap_month)
    print("static const uint16_t kMonthWords[152] = {")
    for i in range(0, 152, 8):
        print("    " + ", ".join(f"0x{w:04X}" for w in words[i:i + 8]) + ",")
    print("};")
    print("static const uint8_t kLeapNibbles[80] = {")
    packed = [(leaps[2 * k] << 4) | (leaps[2 * k + 1] if 2 * k + 1 < len(leaps) else 0) for k in range(76)] + [0] * 4
    for i in range(0, 80, 16):
        print("    " + ", ".join(f"0x{b:02X}" for b in packed[i:i + 16]) + ",")
    print("};")
    print("static const uint8_t kSolarTerms[150][12] = {")
    for y in range(1901, 2051):
        t = solar_terms(y)
        row = []
        for m in range(12):
            x = 15 - t[2 * m].day
            z = t[2 * m + 1].day - 15
            assert 0 <= x <= 15 and 0 <= z <= 15
            row.append((x << 4) | z)
        print("    {" + ", ".join(f"0x{b:02X}" for b in row) + f"}},  // {y}")
    print("};")


if __name__ == "__main__":
    main()
