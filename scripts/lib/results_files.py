#!/usr/bin/env python3
"""Writes a results file of about a given size, for measuring the report.

    results_files.py KIND MEGABYTES OUT

KIND is one of
  weekly    30 pupils over a year, ten words a test, a new list of ten words each week;
  daily     the same with a new list each day;
  onepupil  one pupil over a year whose every row asks a word never asked before.
The tests are spread evenly over the year, the pupils taking turns; about one answer in five
is wrong. The same arguments always give the same file.
"""
import random
import sys

PUPILS = ["Ann", "Ben", "Cai", "Dee", "Eli", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kim", "Lee",
          "Max", "Ned", "Oli", "Pia", "Quin", "Ray", "Sam", "Tia", "Uma", "Vic", "Wes", "Xia",
          "Yan", "Zoe", "Amy", "Bob", "Cat", "Dan"]
DAYS = 365
HEADER = "ended,name,mode,test,place,word,typed,result,list\r\n"


def date_of(day):
    """The date of day 0 to 364 of 2026, YYYY-MM-DD."""
    lengths = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    month = 0
    while day >= lengths[month]:
        day -= lengths[month]
        month += 1
    return "2026-%02d-%02d" % (month + 1, day + 1)


def misspelt(word, chance):
    """What a pupil types for `word`: a letter dropped now and then."""
    if len(word) < 3:
        return word + "e"
    cut = chance.randrange(len(word))
    return word[:cut] + word[cut + 1:]


def test_rows(kind, index, tests, chance):
    pupils = 1 if kind == "onepupil" else len(PUPILS)
    name = PUPILS[index % pupils]
    day = min(DAYS - 1, (index // pupils) * DAYS * pupils // tests)
    seconds = 8 * 3600 + (index % 2000) * 17
    ended = "%sT%02d:%02d:%02d+01:00" % (date_of(day), seconds // 3600, seconds // 60 % 60, seconds % 60)
    if kind == "onepupil":
        words, listed = ["word%07d" % (index * 10 + k) for k in range(10)], "words.txt"
    else:
        period = day // 7 if kind == "weekly" else day
        words = ["%s%03d%c" % ("spell", period, chr(ord("a") + k)) for k in range(10)]
        listed = "list-%03d.txt" % period
    mode = "practice" if index % 5 == 4 else "final"
    rows = []
    for place, word in enumerate(words, 1):
        right = chance.random() >= 0.2
        typed = word if right else misspelt(word, chance)
        rows.append("%s,%s,%s,1,%d,%s,%s,%s,%s\r\n" %
                    (ended, name, mode, place, word, typed, "right" if right else "wrong", listed))
    return "".join(rows)


def main():
    kind, megabytes, out = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    limit = int(megabytes * 1024 * 1024) - 1
    chance = random.Random(29)
    test_bytes = len(test_rows(kind, 0, 1, random.Random(0)))
    tests = (limit - len(HEADER)) // test_bytes
    size = len(HEADER)
    with open(out, "w", newline="") as file:
        file.write(HEADER)
        for index in range(tests):
            text = test_rows(kind, index, tests, chance)
            if size + len(text) > limit:
                break
            file.write(text)
            size += len(text)


if __name__ == "__main__":
    main()
