#!/usr/bin/env python3
"""The screen tour: photographs every screen of the real game under Xvfb in the four combinations
(8-bit and 16-bit look, English and German) and writes one contact sheet per combination.

Usage:
  tour.py BUILD_DIR [--game PROGRAM] [--archive ARCHIVE] [--out DIR] [--only 16bit-ger ...]
  tour.py --compare BEFORE_DIR AFTER_DIR OUT_DIR   (side-by-side sheets of two tours)

Each route starts the game afresh with its own settings file and seed; the preloaded tour shim
makes every frame the same 1/60 s step, so a route meets the same frames on every run. A route
waits for what it photographs by the pictures the game draws (the ball, the bubble, a font tinted
in a fighter's colour), so a change of timing makes it fail loudly rather than shoot the wrong
frame."""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_session import Session, TourError, Xvfb  # noqa: E402

LOOKS = {"8bit": 0, "16bit": 1}
LANGUAGES = ("eng", "ger")

# Main menu buttons (x 250..387) and the other fixed controls, in logical pixels.
BUTTON_X = 319
BUTTON_Y = {"1p": 165, "2p": 200, "highscore": 235, "options": 270, "help": 305, "credits": 340}
CONFIRM = (582, 364)
HELP_NEXT = (598, 121)

# A full table: every belt once, so each belt colour shows on the highscore screen. The last
# score is low enough for one scoring kick to enter the table.
HIGHSCORES = [("KENJI", 7, 9800), ("MARIA", 6, 8200), ("OTTO", 5, 7100), ("LENA", 4, 5800),
              ("YUKI", 3, 4300), ("PAUL", 2, 3100), ("ANNA", 1, 1900), ("MAX", 0, 50)]

# The fighters' colours as the game tints their texts, and the players' keys.
COLOURS = {"white": (218, 218, 218), "blue": (0, 55, 97), "green": (27, 93, 27), "red": (156, 16, 6)}
PLAYER_KEYS = ({"forward": "d", "fire": "space"}, {"forward": "Left", "fire": "Control_R"})

# Seeds whose first draws deal these pairs (fighter 0, fighter 1) and backgrounds; the bonus seed
# meets a bomb round and then a ball round in an idle two-player match.
SEED_WHITE_RED = 9      # the stone court
SEED_BLUE_GREEN = 3     # the sand garden, a light mat
SEED_COMPUTER = 9
SEED_BONUS = 3

MINUTE = 60 * 60  # frames


def tinted(path_part, rgb):
    return "%s@%d,%d,%d" % ((path_part,) + tuple(rgb))


class Combination:
    """The shots of one look and language: (label, file) in tour order."""

    def __init__(self, out, look_name, language, game, archive, shim, xvfb, name=None):
        self.name = name or "%s-%s" % (look_name, language)
        self.dir = os.path.join(out, self.name)
        os.makedirs(self.dir, exist_ok=True)
        self.look = LOOKS[look_name]
        self.language = language
        self.game, self.archive, self.shim, self.xvfb = game, archive, shim, xvfb
        self.shots = []
        self.failures = []
        self._sessions = []

    def session(self, seed, highscores=HIGHSCORES, movie=None):
        s = Session(self.xvfb, self.game, self.archive, self.shim, self.look, self.language, seed, highscores, movie)
        self._sessions.append(s)
        return s

    def shoot(self, s, label):
        path = os.path.join(self.dir, "%02d-%s.png" % (len(self.shots) + 1, label.replace(" ", "-")))
        s.shot(path)
        self.shots.append((label, path))

    def run(self, route):
        try:
            route(self)
        except TourError as e:
            self.failures.append("%s: %s" % (route.__name__, e))
        finally:
            for s in self._sessions:
                s.close()
            self._sessions = []


# The main menu's RECORDINGS button, beside the column under ONLINE.
RECORDINGS_BUTTON = (481, 200)


def to_menu(s):
    """Lets the splash and the loading screen pass and gives the window the focus."""
    s.until(["main_menu2"], 600)
    s.focus()
    s.move(BUTTON_X, BUTTON_Y["1p"])
    s.frames(3)


def back_to_menu(s):
    s.click(*CONFIRM)
    s.frames(5)


def route_menus(c):
    s = c.session(SEED_WHITE_RED)
    c.shoot(s, "publisher")
    s.until(["splash_ladebalken"], 60)
    s.frames(2)  # the bar at 40 per cent
    c.shoot(s, "loading")
    to_menu(s)
    c.shoot(s, "main menu")
    s.click(BUTTON_X, BUTTON_Y["help"])
    s.frames(5)
    for page in range(6):
        if page:
            s.click(*HELP_NEXT)
            s.frames(3)
        c.shoot(s, "help %d" % (page + 1))
    back_to_menu(s)
    for screen in ("credits", "options", "highscore"):
        s.click(BUTTON_X, BUTTON_Y[screen])
        s.frames(5)
        c.shoot(s, screen)
        back_to_menu(s)
    s.click(*RECORDINGS_BUTTON)  # a first start: the list says that none are there yet
    s.frames(5)
    c.shoot(s, "recordings")
    back_to_menu(s)


def attack(s, player, scorer_colour, tries=30, tap=12):
    """The player walks forward and kicks again and again until the referee calls the colour."""
    keys = PLAYER_KEYS[player]
    call = [tinted("fonts/arial_18", scorer_colour)]
    s.key_down(keys["forward"])
    called = False
    for _ in range(tries):
        s.key_down(keys["fire"])
        called = s.until(call, tap, required=False)
        s.key_up(keys["fire"])
        if called or s.until(call, tap, required=False):
            called = True
            break
    s.key_up(keys["forward"])
    if not called:
        raise TourError("no call of %s after %d kicks" % (scorer_colour, tries))
    s.frames(8)  # the bubble and the pop-up have opened


def start_bout(c, s, button, label):
    to_menu(s)
    s.click(BUTTON_X, BUTTON_Y[button])
    s.until(["sprechblase"], 10 * 60)
    s.frames(20)
    c.shoot(s, label)
    s.frames(90)  # the opening call ends


def route_calls(seed, first, second):
    def route(c):
        s = c.session(seed)
        start_bout(c, s, "2p", "bout %s vs %s" % (first, second))
        attack(s, 0, COLOURS[first])
        c.shoot(s, "call %s" % first)
        s.frames(120)
        attack(s, 1, COLOURS[second])
        c.shoot(s, "call %s" % second)
    route.__name__ = "calls_%s_%s" % (first, second)
    return route


def route_name_entry(c):
    s = c.session(SEED_COMPUTER)
    start_bout(c, s, "1p", "bout vs computer")
    attack(s, 0, COLOURS["white"])
    c.shoot(s, "pop-up vs computer")
    s.step(6)  # the computer wins; the table takes the score
    s.until(["menu_highscore"], 3 * MINUTE)
    s.step(1)
    for _ in range(8):
        s.tap("BackSpace", 2)
    s.type_text("Tour")
    s.frames(40)  # the cursor shows
    c.shoot(s, "name entry")


def route_bonus(c):
    s = c.session(SEED_BONUS)
    to_menu(s)
    s.click(BUTTON_X, BUTTON_Y["2p"])
    seen = set()
    while len(seen) < 2:
        s.step(6)  # idle bouts end in draws: fast-forward to the next bonus round
        s.until(["minigame/ball", "minigame/bomb"], 20 * MINUTE)
        kind = "balls" if "ball" in s.matched else "bombs"
        s.step(1)
        if kind in seen:
            s.frames(60)
            continue
        seen.add(kind)
        s.frames(100 if kind == "bombs" else 160)
        c.shoot(s, "bonus %s" % kind)
        s.frames(150)
        c.shoot(s, "bonus %s later" % kind)


# The intro movie, once for all combinations: its pictures at these presents (one a picture),
# from the fighters' leap through the flash to the title.
MOVIE_PRESENTS = (30, 45, 60, 68, 72, 74, 77, 90, 140)


def route_intro(c, movie):
    """Photographs the intro as the game plays it, in the 1024 x 768 window it opens."""
    s = c.session(SEED_WHITE_RED, movie=movie)
    for n in MOVIE_PRESENTS:
        s.frames(n - s.frame)
        c.shoot(s, "intro, picture %d" % n)


ROUTES = [route_menus, route_name_entry, route_calls(SEED_WHITE_RED, "white", "red"),
          route_calls(SEED_BLUE_GREEN, "blue", "green"), route_bonus]


def contact_sheet(shots, title, path, tile="640x400"):
    """A labelled grid of the shots (four a row) with a title, via ImageMagick's montage."""
    args = ["montage"]
    for label, shot in shots:
        args += ["-label", label, shot]
    args += ["-tile", "4x", "-geometry", "%s+6+6" % tile, "-background", "#202020", "-fill", "white",
             "-pointsize", "16", "-title", title, path]
    subprocess.run(args, check=True)


def compare(before, after, out):
    """Per combination: each screen's before and after shots beside each other."""
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(after)):
        a_dir, b_dir = os.path.join(after, name), os.path.join(before, name)
        if not os.path.isdir(a_dir) or not os.path.isdir(b_dir):
            continue
        before_shots = {f[3:]: os.path.join(b_dir, f) for f in os.listdir(b_dir) if f.endswith(".png")}
        pairs = []
        for f in sorted(os.listdir(a_dir)):
            if f.endswith(".png") and f[3:] in before_shots:
                label = f[3:-4].replace("-", " ")
                pairs += [(label + ": before", before_shots[f[3:]]), (label + ": after", os.path.join(a_dir, f))]
        if pairs:
            path = os.path.join(out, "compare-%s.png" % name)
            contact_sheet(pairs, "%s: before | after" % name, path, "480x300")
            print("tour: %s" % path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--game")
    parser.add_argument("--archive")
    parser.add_argument("--movie", help="the intro movie (default: intro.wmv in BUILD_DIR)")
    parser.add_argument("--out")
    parser.add_argument("--only", nargs="*", help="combinations such as 16bit-ger")
    parser.add_argument("--routes", nargs="*", help="routes by name: menus name_entry calls_white_red ...")
    parser.add_argument("--compare", nargs=3, metavar=("BEFORE", "AFTER", "OUT"))
    args = parser.parse_args()
    if args.compare:
        compare(*args.compare)
        return 0
    if not args.build:
        parser.error("BUILD_DIR is needed")
    build = os.path.abspath(args.build)
    for tool in ("Xvfb", "xdotool", "import", "montage"):
        if not shutil.which(tool):
            print("tour: %s is missing (scripts/install-deps.sh installs it)" % tool)
            return 1
    game = args.game or os.path.join(build, "senvaro")
    archive = args.archive or os.path.join(build, "Senvaro.physfs")
    shim = os.path.join(build, "tools", "screen_tour", "libsenvaro_tour_shim.so")
    out = os.path.abspath(args.out or os.path.join(build, "screen-tour"))
    for f in (game, archive, shim):
        if not os.path.isfile(f):
            print("tour: %s is missing (build the game, its data and the tour shim first)" % f)
            return 1
    failures = []
    movie = args.movie or os.path.join(build, "intro.wmv")
    if os.path.isfile(movie) and (not args.only or "intro" in args.only):
        # The movie window is 1024 x 768 when not full screen.
        with Xvfb(1024, 768) as xvfb:
            c = Combination(out, "16bit", "eng", game, archive, shim, xvfb, name="intro")
            intro = lambda comb: route_intro(comb, movie)  # noqa: E731
            intro.__name__ = "intro"
            c.run(intro)
            if c.shots:
                sheet = os.path.join(out, "sheet-intro.png")
                contact_sheet(c.shots, "Senvaro intro movie", sheet, "512x384")
                print("tour: %s (%d pictures)" % (sheet, len(c.shots)))
            failures += ["intro %s" % f for f in c.failures]
    with Xvfb() as xvfb:
        for look_name in LOOKS:
            for language in LANGUAGES:
                name = "%s-%s" % (look_name, language)
                if args.only and name not in args.only:
                    continue
                c = Combination(out, look_name, language, game, archive, shim, xvfb)
                for route in ROUTES:
                    if not args.routes or route.__name__.replace("route_", "") in args.routes:
                        c.run(route)
                sheet = os.path.join(out, "sheet-%s.png" % name)
                if c.shots:
                    contact_sheet(c.shots, "Senvaro %s %s" % (look_name, language), sheet)
                    print("tour: %s (%d screens)" % (sheet, len(c.shots)))
                failures += ["%s %s" % (name, f) for f in c.failures]
    for f in failures:
        print("tour: FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
