#!/usr/bin/env python3
"""Plays the real game as a player does, in a real window (see glimdrop_session.py).

   play.py SCENARIO GLIMDROP WORD_LIST OUT_DIR [--server SERVER] [--chroot ROOT]

Scenarios:
  a-players-day   with the real leaderboard server SERVER on loopback: launch, splash, home,
                  PLAY, the name warning, the tutorial's three pages, spell a word found on the
                  board with the mouse and submit it, pause by key and resume by click and the
                  other way round, let the board fill until the run ends, check the run-complete
                  screen, its leaderboard notice, COPY SCORE CARD and the clipboard, and the save
                  file, leave by HOME and EXIT GAME with the window moved and resized; relaunch
                  once the first copy has gone, find the window as it was left, the run in MY TOP
                  10 and on TODAY'S HIGH SCORES under the player's name, leave a run from the
                  pause menu unrecorded, play the Daily Challenge through its briefing to its end,
                  find it on DAILY LEADERBOARD and COMPLETED on home, and leave by EXIT GAME.
  start-and-quit  start the game, find home with the word list loaded, leave by EXIT GAME (for
                  an installed game).
Each step leaves a screenshot in OUT_DIR. A step is a function taking the session and a
scenario a list of steps, so that later screens are new steps in these lists. With --chroot the
game runs inside ROOT (a Debian installed there), GLIMDROP the path inside it.
"""

import argparse
import base64
import json
import re
import sys
import time
import urllib.error
import urllib.request

from board_words import find_word, load_words
from glimdrop_session import LeaderboardServer, Session, StepFailed

RUN_END_TIMEOUT = 420  # seconds: a board left alone at level 1 fills in about three minutes
DAILY_END_TIMEOUT = 240  # seconds: the Daily Challenge's clock runs for three minutes
WINDOW_SIZE = (500, 900)
WINDOW_PLACE = (60, 40)


def is_home(s, report):
    return bool(s.buttons_with(report, "EXIT GAME")) and s.shows_text(report, "PLAYING AS  ")


def player_name(s, report):
    label = next(l["text"] for l in report["labels"] if l["text"].startswith("PLAYING AS  "))
    return label[len("PLAYING AS  "):]


def launch_to_home(s):
    s.launch()
    s.wait_for(lambda r: s.shows_text(r, "Loading words…"), "the splash")
    s.screenshot("splash")
    report = s.wait_for(lambda r: is_home(s, r), "home after the splash", timeout=30)
    s.player = player_name(s, report)
    if not s.player:
        raise StepFailed("home shows no player name")
    s.screenshot("home")


def play_through_the_name_warning(s):
    s.click_button("PLAY", exact=True)
    s.wait_for(lambda r: s.shows_text(r, "CHOOSE YOUR NAME?") and s.shows_text(r, s.player), "the name warning")
    s.screenshot("name_warning")
    s.click_button("PLAY AS " + s.player.upper(), exact=True)
    s.wait_for(lambda r: r["run"]["tutorial"] and s.shows_text(r, "1 / 3"), "the first-run tutorial")
    s.screenshot("tutorial_page_1")


def read_the_tutorial(s):
    for page in (2, 3):
        s.click_button("NEXT")
        s.wait_for(lambda r: s.shows_text(r, f"{page} / 3"), f"tutorial page {page}")
        s.screenshot(f"tutorial_page_{page}")
    s.click_button("START RUN")
    s.wait_for(lambda r: not r["run"]["tutorial"] and r["run"]["running"], "the run going on")
    s.screenshot("game_screen")


def spell_and_submit_a_word(s, shot="word"):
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
    s.screenshot(f"{shot}_spelt")
    s.click_button("SUBMIT WORD")
    report = s.wait_for(lambda r: r["run"]["words_made"] == 1 and not r["run"]["resolving_word"], "the word scored")
    if report["run"]["score"] <= 0:
        raise StepFailed(f"{word} scored nothing")
    s.scored_word = word
    s.screenshot(f"{shot}_scored")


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


def check_the_run_complete_screen(s):
    word = s.scored_word.upper()
    # The first run is a new best, and the server takes it as today's best of this player.
    report = s.wait_for(lambda r: s.shows_text(r, "✓ New best score posted to today's leaderboard!"),
                        "the leaderboard's answer on the run-complete screen")
    expected = ["A NEW PERSONAL BEST!", f"ALL-TIME BEST  •  {s.final_score}", f"{word}  •  {len(word)} LETTERS",
                "🔤 1", "⚡ ×1"]
    missing = [text for text in expected if not s.shows_text(report, text)]
    # The TIME card reads "◷ mm:ss".
    times = [m.group(1) for m in (re.fullmatch(r"◷ (\d\d:\d\d)", l["text"]) for l in report["labels"]) if m]
    if missing or len(times) != 1:
        raise StepFailed(f"the run-complete screen lacks {missing} (times shown: {times})")
    s.duration = times[0]
    s.screenshot("run_complete_posted")


def copy_the_score_card(s):
    s.click_button("COPY SCORE CARD")
    s.wait_for(lambda r: s.buttons_with(r, "✓  SCORE CARD COPIED") and not s.buttons_with(r, "COPY SCORE CARD"),
               "the card to read SCORE CARD COPIED")
    word = s.scored_word.upper()
    expected = (f"I scored {s.final_score} in GLIMDROP!\n1 words • longest: {word} ({len(word)}) • best combo ×1 • "
                f"{s.duration}\nCan you beat my run?")
    copied = s.clipboard()
    if copied != expected:
        raise StepFailed(f"the clipboard holds {copied!r}, not {expected!r}")
    s.screenshot("score_card_copied")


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
    s.click_button("HOME", exact=True)
    s.wait_for(lambda r: is_home(s, r), "home")
    s.screenshot("home_after_the_run")
    exit_from_home(s)


def relaunch_finds_the_window_as_left(s):
    # exit_from_home waited for the first copy to be gone, so this is a fresh game, not a
    # second copy handing over to the first.
    s.launch()
    report = s.wait_for(lambda r: is_home(s, r), "home after the relaunch", timeout=30)
    window = report["window"]
    if (window["width"], window["height"]) != WINDOW_SIZE or (window["x"], window["y"]) != WINDOW_PLACE:
        raise StepFailed(f"the window came back as {window}, not {WINDOW_SIZE} at {WINDOW_PLACE}")
    if player_name(s, report) != s.player:
        raise StepFailed(f"the relaunch plays as {player_name(s, report)!r}, not {s.player!r}")
    s.screenshot("home_after_relaunch")


def back_to_home(s):
    s.click_button("BACK TO HOME")
    s.wait_for(lambda r: is_home(s, r), "home")


def find_the_run_in_my_top_10(s):
    s.click_button("MY TOP 10", exact=True)
    detail = f"{s.scored_word.upper()}  •  1 words  •  {s.duration}"
    report = s.wait_for(lambda r: s.shows_text(r, "TOP 10 SCORES") and s.shows_text(r, "#10"), "the top-ten screen")
    labels = report["labels"]
    first = next((i for i, l in enumerate(labels) if l["text"] == "#1"), None)
    # Place 1 reads the run's score and then its detail line; the other nine are empty.
    texts = [l["text"] for l in labels]
    if first is None or str(s.final_score) not in texts or detail not in texts or texts.count("—") != 9:
        raise StepFailed(f"MY TOP 10 does not show the run ({s.final_score}, {detail!r}): {texts}")
    s.screenshot("my_top_10")
    back_to_home(s)


VERIFIED_TAG = "✓ VERIFIED"
WATCH = "▶ WATCH"


def leaderboard_row(s, report):
    """The labels of the row that names the player, left to right (WATCH's caption left out), and
    whether the row is tagged verified (the tag sits under the name, so the row's labels are those about as high as the
    name and its tag together)."""
    mine = [l for l in report["labels"] if l["text"] == s.player]
    if not mine:
        return None
    row = sorted((l for l in report["labels"] if abs(l["y"] - mine[0]["y"]) <= 16), key=lambda l: l["x"])
    texts = [l["text"] for l in row]
    if len(texts) < 3:
        return None
    return [t for t in texts if t not in (VERIFIED_TAG, WATCH)], VERIFIED_TAG in texts


def find_the_run_on_todays_high_scores(s):
    s.click_button("TODAY'S HIGH SCORES", exact=True)
    report = s.wait_for(lambda r: leaderboard_row(s, r), "the player's row on TODAY'S HIGH SCORES")
    row, verified = leaderboard_row(s, report)
    if row != ["#1", s.player, str(s.final_score)] or not verified or s.shows_text(report, "Loading scores…"):
        raise StepFailed(f"TODAY'S HIGH SCORES shows {row} (verified: {verified}), "
                         f"not #1 {s.player} {s.final_score} verified")
    s.screenshot("todays_high_scores")
    back_to_home(s)


def leave_a_run_from_the_pause_menu(s):
    s.click_button("PLAY", exact=True)
    s.wait_for(lambda r: s.shows_text(r, "CHOOSE YOUR NAME?"), "the name warning")
    s.click_button("PLAY AS " + s.player.upper(), exact=True)
    # The tutorial was read in the first run: straight into play.
    s.wait_for(lambda r: r["run"]["running"] and not r["run"]["tutorial"], "a run started from home")
    s.screenshot("second_run")
    s.click_button("Ⅱ")
    s.click_button("QUIT TO HOME")
    s.wait_for(lambda r: not r["run"]["in_progress"] and is_home(s, r), "home again")
    # A run left from the pause menu is not recorded.
    if s.save_record().get("total_games") != 1:
        raise StepFailed(f"a run left from the pause menu was recorded: {s.save_record().get('total_games')}")


def play_the_daily_challenge(s):
    s.click_button("DAILY CHALLENGE", exact=True)
    s.wait_for(lambda r: s.shows_text(r, "CHOOSE YOUR NAME?"), "the name warning before the Daily Challenge")
    s.screenshot("name_warning_daily")
    s.click_button("PLAY AS " + s.player.upper(), exact=True)
    s.wait_for(lambda r: s.shows_text(r, "THE SAME PUZZLE FOR EVERYONE TODAY"), "the daily briefing")
    s.screenshot("daily_briefing")
    s.click_button("START 3-MINUTE RUN")
    s.wait_for(lambda r: r["run"]["daily"] and r["run"]["running"], "the Daily Challenge going on")
    s.screenshot("daily_run")
    spell_and_submit_a_word(s, shot="daily_word")
    started = time.monotonic()
    report = s.wait_for(lambda r: not r["run"]["in_progress"] and s.shows_text(r, "DAILY CHALLENGE COMPLETE"),
                        "the Daily Challenge to end", timeout=DAILY_END_TIMEOUT)
    print(f"the Daily Challenge ended after {time.monotonic() - started:.0f} s more")
    s.daily_score = report["run"]["score"]
    s.wait_for(lambda r: s.shows_text(r, "✓ New best score posted to today's leaderboard!"),
               "the leaderboard's answer on the daily results")
    s.screenshot("daily_results")
    back_to_home(s)


def find_the_daily_completed(s):
    report = s.wait_for(lambda r: is_home(s, r), "home")
    cards = s.buttons_with(report, "DAILY CHALLENGE", exact=True)
    if len(cards) != 1 or "Same puzzle for everyone  •  COMPLETED" not in cards[0]["texts"] or cards[0]["enabled"]:
        raise StepFailed(f"home's DAILY CHALLENGE card is {cards}, not a disabled COMPLETED card")
    s.screenshot("home_daily_completed")
    # A completed challenge does not open again.
    s.click_at(cards[0]["x"], cards[0]["y"])
    s.click_button("DAILY LEADERBOARD", exact=True)
    report = s.wait_for(lambda r: leaderboard_row(s, r), "the player's row on DAILY LEADERBOARD")
    row, verified = leaderboard_row(s, report)
    if row != ["#1", s.player, str(s.daily_score)] or not verified:
        raise StepFailed(f"DAILY LEADERBOARD shows {row} (verified: {verified}), not #1 {s.player} {s.daily_score} verified")
    if not s.buttons_with(report, WATCH, exact=True):
        raise StepFailed("DAILY LEADERBOARD gives the player's run no WATCH")
    s.screenshot("daily_leaderboard")
    back_to_home(s)
    history = s.save_record().get("daily_history") or [{}]
    if history[0].get("score") != s.daily_score or history[0].get("practice") is True:
        raise StepFailed(f"the daily history begins with {history[0]}, not the run's {s.daily_score}")
    if s.leaderboard_url:
        the_daily_score_was_verified(s, history[0].get("day"))


def server_json(s, method, path, body=None):
    """The server's answer to one request, as (status, JSON)."""
    request = urllib.request.Request(s.leaderboard_url + path, method=method,
                                     data=None if body is None else json.dumps(body).encode(),
                                     headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.status, json.loads(answer.read())
    except urllib.error.HTTPError as refused:
        return refused.code, json.loads(refused.read() or b"{}")


def the_daily_score_was_verified(s, day):
    """The game sent its run's log: the server replayed it, marks the entry verified and serves
    the log to watch; a score made by hand, without its run, reaches no board."""
    status, board = server_json(s, "GET", f"/daily/{day}")
    entries = board.get("entries") or [{}]
    if status != 200 or entries[0].get("score") != s.daily_score or entries[0].get("verified") is not True \
            or entries[0].get("replay") is not True:
        raise StepFailed(f"the daily board of day {day} reads {status} {board}, not a verified {s.daily_score}")
    status, watched = server_json(s, "GET", f"/replay/daily/{day}/1")
    log = base64.b64decode(watched.get("replay", ""))
    if status != 200 or not log.startswith(b"GDRL"):
        raise StepFailed(f"the daily winner's run log is not served: {status} {str(watched)[:200]}")
    forged = {"player_id": "0123456789abcdef", "name": "Forger", "score": s.daily_score + 1000,
              "words": 20, "duration": 180, "featured_found": False}
    status, refused = server_json(s, "POST", f"/daily/{day}", forged)
    status_after, board_after = server_json(s, "GET", f"/daily/{day}")
    if status != 422 or any(e.get("name") == "Forger" for e in board_after.get("entries", [])):
        raise StepFailed(f"a score without its run was taken: {status} {refused}; the board reads {board_after}")
    print(f"day {day}: the game's score is verified, its run log is served, a score without its run is refused")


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
    "a-players-day": [
        launch_to_home,
        play_through_the_name_warning,
        read_the_tutorial,
        spell_and_submit_a_word,
        pause_and_resume,
        let_the_board_fill,
        check_the_run_complete_screen,
        copy_the_score_card,
        check_the_save_file,
        leave_with_the_window_moved,
        relaunch_finds_the_window_as_left,
        find_the_run_in_my_top_10,
        find_the_run_on_todays_high_scores,
        leave_a_run_from_the_pause_menu,
        play_the_daily_challenge,
        find_the_daily_completed,
        exit_from_home,
    ],
    "start-and-quit": [
        start_at_home_with_the_words_loaded,
        exit_from_home,
    ],
}


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("scenario", choices=SCENARIOS)
    parser.add_argument("executable")
    parser.add_argument("word_list")
    parser.add_argument("out_dir")
    parser.add_argument("--server", help="the leaderboard server to start on loopback")
    parser.add_argument("--chroot", help="a Debian installed here runs the game")
    arguments = parser.parse_args()
    server = None
    session = None
    step = None
    try:
        if arguments.server:
            server = LeaderboardServer(arguments.server)
        session = Session(arguments.executable, arguments.out_dir, chroot=arguments.chroot,
                          leaderboard_url=server.url if server else None)
        session.word_list = arguments.word_list
        session.leaderboard_url = server.url if server else None
        for step in SCENARIOS[arguments.scenario]:
            print(f"== {step.__name__}", flush=True)
            step(session)
    except StepFailed as failure:
        print(f"FAILED in {step.__name__ if step else 'setting up'}: {failure}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.stop()
        if server is not None:
            server.stop()
    print(f"e2e {arguments.scenario}: every step passed; screenshots in {arguments.out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
