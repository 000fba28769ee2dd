#!/usr/bin/env python3
"""Plays the real game as a player does, in a real window (see glimdrop_session.py).

   play.py SCENARIO GLIMDROP WORD_LIST OUT_DIR [--chroot ROOT]

Scenarios:
  normal-run      start a run (--start normal), read the tutorial to its end, spell a word found
                  on the board with the mouse and submit it, pause by key and resume by click
                  and the other way round, let the board fill until the run ends, check the save
                  file, leave by HOME and EXIT GAME with the window moved and resized, find the
                  window as it was left on the next launch, play from home through the name
                  warning, and leave that run from the pause menu unrecorded.
  start-and-quit  start the game, find home with the word list loaded, leave by EXIT GAME (for
                  an installed game).
Each step leaves a screenshot in OUT_DIR. A step is a function taking the session and a
scenario a list of steps, so that later screens are new steps in these lists. With --chroot the
game runs inside ROOT (a Debian installed there), GLIMDROP the path inside it.
"""

import sys
import time

from board_words import find_word, load_words
from glimdrop_session import Session, StepFailed

RUN_END_TIMEOUT = 420  # seconds: a board left alone at level 1 fills in about three minutes
WINDOW_SIZE = (500, 900)
WINDOW_PLACE = (60, 40)


def start_normal_run(s):
    s.launch("--start", "normal")
    s.wait_for(lambda r: r["run"]["tutorial"], "the first-run tutorial")
    s.screenshot("tutorial_page_1")


def read_the_tutorial(s):
    for page in (2, 3):
        s.click_button("NEXT")
        s.wait_for(lambda r: s.shows_text(r, f"{page} / 3"), f"tutorial page {page}")
        s.screenshot(f"tutorial_page_{page}")
    s.click_button("START RUN")
    s.wait_for(lambda r: not r["run"]["tutorial"] and r["run"]["running"], "the run going on")
    s.screenshot("game_screen")


def spell_and_submit_a_word(s):
    words = load_words(s.word_list)
    found = None

    def board_spells_a_word(report):
        nonlocal found
        found = find_word(report.get("tiles", []), words) if report["run"]["running"] else None
        return found is not None

    s.wait_for(board_spells_a_word, "a board that spells a word", timeout=60)
    word, tiles = found
    print(f"spelling {word.upper()} from the board")
    spelt = ""
    for tile in tiles:
        s.click_at(tile["x"], tile["y"])
        spelt += tile["letter"].lower()
        s.wait_for(lambda r, want=spelt: r["run"]["selected_word"] == want, f"{spelt.upper()} selected")
    s.screenshot("word_spelt")
    s.click_button("SUBMIT WORD")
    report = s.wait_for(lambda r: r["run"]["words_made"] == 1 and not r["run"]["resolving_word"], "the word scored")
    if report["run"]["score"] <= 0:
        raise StepFailed(f"{word} scored nothing")
    s.scored_word = word
    s.screenshot("word_scored")


def pause_and_resume(s):
    s.press_key("space")
    s.wait_for(lambda r: r["run"]["paused"] and s.buttons_with(r, "RESUME"), "the pause menu (Space)")
    s.screenshot("paused_by_key")
    s.click_button("RESUME")
    s.wait_for(lambda r: r["run"]["running"] and not r["run"]["paused"], "the run resumed (RESUME)")
    s.click_button("Ⅱ")
    s.wait_for(lambda r: r["run"]["paused"], "the pause menu (pause button)")
    s.screenshot("paused_by_button")
    s.press_key("space")
    s.wait_for(lambda r: r["run"]["running"] and not r["run"]["paused"], "the run resumed (Space)")


def let_the_board_fill(s):
    started = time.monotonic()
    report = s.wait_for(lambda r: not r["run"]["in_progress"] and s.shows_text(r, "RUN COMPLETE"),
                        "the run to end", timeout=RUN_END_TIMEOUT)
    print(f"the board filled in {time.monotonic() - started:.0f} s")
    s.final_score = report["run"]["score"]
    s.screenshot("run_complete")


def check_the_save_file(s):
    save = s.save_record()
    problems = []
    if save.get("high_score") != s.final_score:
        problems.append(f"high_score {save.get('high_score')} is not the run's {s.final_score}")
    top = save.get("recent_scores") or [{}]
    if top[0].get("score") != s.final_score:
        problems.append(f"the top ten begins with {top[0]}, not the run's {s.final_score}")
    if save.get("total_games") != 1 or save.get("total_words") != 1:
        problems.append(f"total_games {save.get('total_games')}, total_words {save.get('total_words')}")
    if save.get("longest_word") != s.scored_word.upper():
        problems.append(f"longest_word {save.get('longest_word')} is not {s.scored_word.upper()}")
    if save.get("tutorial_complete") is not True:
        problems.append("the tutorial is not marked complete")
    if problems:
        raise StepFailed("the save file: " + "; ".join(problems))


def leave_with_the_window_moved(s):
    s.move_window(*WINDOW_PLACE)
    s.resize_window(*WINDOW_SIZE)
    s.wait_for(lambda r: (r["window"]["width"], r["window"]["height"]) == WINDOW_SIZE, "the window resized")
    s.click_button("HOME")
    s.wait_for(lambda r: s.buttons_with(r, "EXIT GAME"), "home")
    s.screenshot("home")
    exit_from_home(s)


def relaunch_finds_the_window_as_left(s):
    s.launch()
    report = s.wait_for(lambda r: s.buttons_with(r, "EXIT GAME"), "home after the relaunch", timeout=30)
    window = report["window"]
    if (window["width"], window["height"]) != WINDOW_SIZE or (window["x"], window["y"]) != WINDOW_PLACE:
        raise StepFailed(f"the window came back as {window}, not {WINDOW_SIZE} at {WINDOW_PLACE}")
    s.screenshot("home_after_relaunch")


def play_from_home_through_the_name_warning(s):
    s.click_button("PLAY", exact=True)
    s.wait_for(lambda r: s.shows_text(r, "PLAY AS "), "the name warning")
    s.screenshot("name_warning")
    s.click_button("PLAY", exact=True)
    # The tutorial was read in the first run: straight into play.
    s.wait_for(lambda r: r["run"]["running"] and not r["run"]["tutorial"], "a run started from home")
    s.screenshot("game_screen_from_home")
    s.click_button("Ⅱ")
    s.click_button("QUIT TO HOME")
    s.wait_for(lambda r: not r["run"]["in_progress"] and s.buttons_with(r, "EXIT GAME"), "home again")
    # A run left from the pause menu is not recorded.
    if s.save_record().get("total_games") != 1:
        raise StepFailed(f"a run left from the pause menu was recorded: {s.save_record().get('total_games')}")


def start_at_home_with_the_words_loaded(s):
    s.launch()
    s.wait_for(lambda r: s.buttons_with(r, "EXIT GAME"), "home", timeout=30)
    if "dictionary loaded" not in s.game_log():
        raise StepFailed("the word list was not loaded: " + s.game_log())
    s.screenshot("home")


def exit_from_home(s):
    s.click_button("EXIT GAME")
    code = s.wait_for_exit()
    if code != 0:
        raise StepFailed(f"EXIT GAME ended the game with {code}")


SCENARIOS = {
    "normal-run": [
        start_normal_run,
        read_the_tutorial,
        spell_and_submit_a_word,
        pause_and_resume,
        let_the_board_fill,
        check_the_save_file,
        leave_with_the_window_moved,
        relaunch_finds_the_window_as_left,
        play_from_home_through_the_name_warning,
        exit_from_home,
    ],
    "start-and-quit": [
        start_at_home_with_the_words_loaded,
        exit_from_home,
    ],
}


def main():
    arguments = sys.argv[1:]
    chroot = None
    if len(arguments) == 6 and arguments[4] == "--chroot":
        chroot = arguments[5]
        arguments = arguments[:4]
    if len(arguments) != 4 or arguments[0] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, executable, word_list, out_dir = arguments
    session = Session(executable, out_dir, chroot=chroot)
    session.word_list = word_list
    step = None
    try:
        for step in SCENARIOS[scenario]:
            print(f"== {step.__name__}", flush=True)
            step(session)
    except StepFailed as failure:
        print(f"FAILED in {step.__name__}: {failure}", file=sys.stderr)
        return 1
    finally:
        session.stop()
    print(f"e2e {scenario}: every step passed; screenshots in {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
