#pragma once

// A controller driven by hand: a temporary folder for the save file and the word list, a clock
// set by hand, and recording fakes for the screen, the sound and the leaderboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fake_audio.h"
#include "base/clock.h"
#include "session/game_manager.h"
#include "session/game_view.h"
#include "run/run_time.h"
#include "network/leaderboard_protocol.h"
#include "run_moments.h"

namespace glimdrop::testing {

class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("glimdrop-game-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every call the controller makes on its screen, in order, as short texts.
class RecordingView : public GameView {
public:
    // A screen request as a short text: "home", "run_complete:65", "briefing:19877,practice"...
    static std::string name(const ScreenRequest& request) {
        struct Namer {
            std::string operator()(const screen_request::Splash&) const { return "splash"; }
            std::string operator()(const screen_request::Home&) const { return "home"; }
            std::string operator()(const screen_request::Game&) const { return "game_screen"; }
            std::string operator()(const screen_request::RunComplete& r) const {
                return "run_complete:" + std::to_string(r.duration_seconds);
            }
            std::string operator()(const screen_request::DailyResults& r) const {
                return "daily_results:" + r.medal + "," + std::to_string(r.storm_reward) + "," + r.first_step;
            }
            std::string operator()(const screen_request::DailyBriefing& r) const {
                return "briefing:" + std::to_string(r.challenge_day) + (r.archive_mode ? ",practice" : "");
            }
            std::string operator()(const screen_request::NameWarning& r) const {
                return std::string("name_warning:") + (r.for_daily ? "daily" : "normal");
            }
            std::string operator()(const screen_request::TopTen&) const { return "top_ten"; }
            std::string operator()(const screen_request::Achievements&) const { return "achievements"; }
            std::string operator()(const screen_request::PlayerProfile&) const { return "profile"; }
            std::string operator()(const screen_request::Leaderboard& r) const {
                return "leaderboard:" + std::string(board::name(r.board)) + (r.configured ? "" : ",not_configured");
            }
        };
        return std::visit(Namer{}, request);
    }

    std::vector<std::string> events;
    std::vector<std::vector<BombBlast>> blasts;
    std::vector<TileList> lifted;
    GameManager* game = nullptr;  // to note the status line with its calls

    // What the run told and the frame loop has not handed over yet comes first (as a frame
    // would hand it over).
    void pull() {
        if (game != nullptr) game->hand_out_run_events();
    }
    // Forgets what was seen so far, what the run told until now included.
    void clear() {
        pull();
        events.clear();
    }
    // The events that start with one of these prefixes, in order.
    std::vector<std::string> only(const std::vector<std::string>& prefixes) {
        pull();
        std::vector<std::string> kept;
        for (const std::string& event : events) {
            for (const std::string& prefix : prefixes) {
                if (event.rfind(prefix, 0) == 0) {
                    kept.push_back(event);
                    break;
                }
            }
        }
        return kept;
    }
    int count(const std::string& prefix) { return static_cast<int>(only({prefix}).size()); }

    void show_screen(const ScreenRequest& request) override { events.push_back(name(request)); }
    void quit_game() override { events.push_back("quit"); }
    // The run's events as the controller hands them over, as short texts.
    void show_run_events(const std::vector<RunEvent>& handed) override {
        told.insert(told.end(), handed.begin(), handed.end());
        for (const RunEvent& event : handed) std::visit([this](const auto& e) { note(e); }, event);
    }
    // Every event handed over (the sound cues too), until the harness drains them.
    std::vector<RunEvent> told;
    void score_submitted(bool success, bool accepted) override {
        events.push_back("submitted:" + std::to_string(success) + "," + std::to_string(accepted));
    }
    void show_save_notice(const std::string& text, bool problem) override {
        events.push_back(std::string(problem ? "save_problem:" : "save_ok:") + text);
    }

private:
    void note(const run_event::BoardChanged&) { events.push_back("render"); }
    void note(const run_event::HeaderChanged&) { events.push_back("header"); }
    void note(const run_event::LevelLook&) { events.push_back("theme"); }
    void note(const run_event::Resumed&) { events.push_back("pause_button"); }
    void note(const run_event::TutorialOpened&) { events.push_back("tutorial"); }
    void note(const run_event::TutorialTurned&) { events.push_back("tutorial_step"); }
    void note(const run_event::TutorialClosed&) { events.push_back("tutorial_closed"); }
    void note(const run_event::Paused&) { events.push_back("pause_menu"); }
    void note(const run_event::FlushQuestion&) { events.push_back("flush_confirm"); }
    void note(const run_event::Status& e) { events.push_back("status:" + e.text + "|" + e.color); }
    void note(const run_event::WaitTaunt& e) { events.push_back("taunt:" + e.text); }
    void note(const run_event::WordRefused&) { events.push_back("shake"); }
    void note(const run_event::ColumnCleared& e) {
        TileList targets;
        for (int64_t id : e.tile_ids)
            if (TileRef tile = game->run().board().tile_by_id(id)) targets.push_back(tile);
        lifted.push_back(targets);
        events.push_back("column_clear:" + std::to_string(targets.size()));
    }
    void note(const run_event::BombBlasted& e) {
        blasts.push_back(e.blasts);
        events.push_back("bomb_blast:" + std::to_string(e.blasts.size()));
    }
    void note(const run_event::WordScored& e) {
        events.push_back("score_burst:" + std::to_string(e.points) + "," + std::to_string(e.multiplier) + "," +
                         std::to_string(e.long_word) + "," + std::to_string(e.bomb) + "," + std::to_string(e.bomb_count));
    }
    void note(const run_event::LevelUp& e) { events.push_back("level_burst:" + std::to_string(e.level)); }
    void note(const run_event::Achievement& e) { events.push_back("achievement:" + e.title + "|" + e.icon); }
    template <typename Other>
    void note(const Other&) {}
};

// The effects the controller plays, as short texts ("success", "tap:520", "tap:360"), told
// apart by the samples that reach the players.
class RecordingSound : public FakeAudioSystem {
public:
    std::vector<std::string> events;
    std::vector<std::string>* also = nullptr;  // a second log, to see sounds among screen calls

    std::unique_ptr<AudioOutput> make_player(int64_t frames_per_second, double buffer_seconds,
                                             double volume_db) override {
        auto player = FakeAudioSystem::make_player(frames_per_second, buffer_seconds, volume_db);
        const size_t which = players.size() - 1;  // success, select, music
        players.back()->on_push = [this, which](const FakeAudioOutput& out) {
            if (out.pushes.size() != 1 || which > 1) return;
            if (which == 0) return note("success");
            const bool high = std::abs(out.pushed[2] - static_cast<float>(Synthesiser::tap_sample(1, true))) < 1e-7f;
            note(high ? "tap:520" : "tap:360");
        };
        return player;
    }

private:
    void note(const std::string& event) {
        events.push_back(event);
        if (also != nullptr) also->push_back("sound:" + event);
    }
};

class RecordingSubmitter : public ScoreSubmitter {
public:
    struct Sent {
        std::string board;
        int64_t day;
        nlohmann::json payload;
    };
    std::vector<Sent> sent;
    // Kept as the body that goes out, so that a test reads the members the server reads.
    void submit(Board board, int64_t day, const ScorePayload& payload) override {
        sent.push_back({std::string(board::name(board)), day, LeaderboardProtocol::score_json(payload)});
    }
};

// A small word list that holds every word the tests spell, and enough long and five-letter
// words for batches and searches.
inline std::vector<std::string> fixture_words() {
    return {"cat",     "cats",     "act",        "dog",      "tea",     "eat",     "ate",    "quit",
            "quiz",    "qua",      "stone",      "stones",   "notes",   "onset",   "tones",  "plant",
            "planet",  "planets",  "storm",      "storming", "strong",  "string",  "garden", "gardens",
            "example", "examples", "strawberry", "quiet",    "reading", "leading", "bat",    "rat",
            "tar",     "art",      "tan",        "ant",      "nat",     "sat",     "set",    "ten"};
}

// The letter supply's choice replayed on a twin generator from the board's counts alone, to
// check where each draw of a run falls.
struct LetterReplay {
    std::vector<std::string> queue;
    int vowels = 0;
    int consonants = 0;

    std::string next(RandomGenerator& twin) {
        const auto take = [&](bool vowel) {
            for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
                if (is_vowel(*it) == vowel) {
                    std::string letter = *it;
                    queue.erase(std::next(it).base());
                    return letter;
                }
            }
            return std::string(vowel ? LetterSupply::VOWELS[twin.randi_range(0, 4)]
                                     : LetterSupply::CONSONANTS[twin.randi_range(0, 20)]);
        };
        std::string letter;
        if (vowels < consonants / 6) {
            letter = take(true);
        } else if (vowels * 3 > std::max(3, consonants)) {
            letter = take(false);
        } else {
            letter = queue.back();
            queue.pop_back();
        }
        if (letter == "Q") letter = "QU";
        is_vowel(letter) ? ++vowels : ++consonants;
        return letter;
    }
};

// How many tiles stand on the board.
inline int64_t tile_count(const BoardManager& board) { return board.tile_count(); }

// 2024-06-03 12:00 UTC, a Monday of day 19877.
inline constexpr double NOON_OF_DAY_19877 = 19877.0 * 86400.0 + 43200.0;

struct Harness {
    TempDir dir;
    ManualClock clock;
    RecordingView view;
    RecordingSound sound;
    RecordingSubmitter submitter;
    std::unique_ptr<GameManager> gm;

    explicit Harness(const std::vector<std::string>& words = fixture_words(), bool attach_outputs = true) {
        const auto word_list = dir.path() / "words.txt";
        {
            std::ofstream out(word_list);
            for (const std::string& word : words) out << word << "\n";
        }
        make(word_list.string(), attach_outputs);
    }
    // The packaged word list.
    static std::unique_ptr<Harness> with_packaged_words(bool attach_outputs = true) {
        auto harness = std::unique_ptr<Harness>(new Harness(0));
        harness->make(std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt", attach_outputs);
        return harness;
    }

    std::filesystem::path save_file() const { return dir.path() / "save.json"; }

    void make(const std::string& word_list, bool attach_outputs) {
        clock.msec = 1'000'000;
        clock.unix_seconds = NOON_OF_DAY_19877;
        gm = std::make_unique<GameManager>(save_file().string(), word_list, &clock);
        gm->run().set_time_microseconds(clock.msec * 1000);
        if (attach_outputs) {
            gm->view = &view;
            gm->audio = &sound;
            gm->submitter = &submitter;
            view.game = gm.get();
            sound.also = &view.events;
            gm->sound.make_players(gm->audio);
        }
        gm->run().load_dictionary();
        gm->saves.load_data();
    }

    // From now on no new tile falls (the other timers run on). The one place that knows how.
    void hold_new_tiles() { gm->run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 1e9; }); }

    // The next tile is due: it falls on the next frame in which the run goes on.
    void make_tile_due() { gm->run().arrange([&](RunSetup& s) { s.spawn_elapsed = 1e9; }); }
    // Takes every tile off the board (a new, empty board; tile ids start again at 1).
    void empty_board() { gm->run().arrange([&](RunSetup& s) { s.board = BoardManager(); }); }
    // The next tile falls now: one frame of a microsecond, with the tile due and nothing held.
    void spawn_next_tile() {
        gm->run().arrange(make_next_tile_due);
        gm->frame_update(delta_seconds(1));
        view.pull();
    }
    // Ends a going run through its frame (run_moments.h).
    void end_run() {
        EXPECT_EQ(gm->run().run_phase(), Run::RunPhase::RUNNING) << "only a going run ends in its frame";
        gm->run().arrange(make_run_end_in_next_frame);
        gm->frame_update(delta_seconds(1));
        view.pull();
        EXPECT_FALSE(gm->run().run_in_progress());
    }

    // The run's time and the clock at `msec`, as if that much time had passed without a frame.
    void set_time_msec(int64_t msec) {
        clock.msec = msec;
        gm->run().set_time_microseconds(msec * 1000);
    }
    // What the run told since the last drain, oldest first, whether a frame handed it over
    // already or not.
    std::vector<RunEvent> drain() {
        if (view.game == nullptr) return gm->drain_events();  // no outputs: nothing handed over
        view.pull();
        return std::exchange(view.told, {});
    }
    // One frame of `dt` seconds: the run's time moves on with the clock (the frame's delta
    // ends where the clock then stands).
    void frame(double dt = 1.0 / 60.0) {
        clock.advance(dt);
        gm->run().set_time_microseconds(clock.msec * 1000 - whole_microseconds(dt));
        gm->frame_update(dt);
        view.pull();  // as the frame loop hands over what the run told
    }
    // Frames of `dt` until `seconds` have passed.
    void run_for(double seconds, double dt = 1.0 / 60.0) {
        const auto frames = static_cast<int64_t>(std::llround(seconds / dt));
        for (int64_t i = 0; i < frames; ++i) frame(dt);
    }
    // Frames until no word, spark or flush is being resolved (at most 10 s).
    void finish_resolution(double dt = 1.0 / 60.0) {
        for (int i = 0; i < 600 && (gm->run().resolving_word() || gm->run().bomb_animating()); ++i) frame(dt);
    }

    // A normal run on an empty board with an empty queue, tutorial done, the run's random
    // source seeded as given.
    void start_normal_on_empty_board(int64_t seed = 99) {
        gm->saves.complete_tutorial();
        gm->start_run();
        gm->run().arrange([&](RunSetup& s) {
            s.board = BoardManager();
            s.letter_queue.clear();
            s.random = RandomService(seed);
        });
        view.clear();
    }

    TileRef put(const std::string& letter, int64_t column, TileType type = TileType::NORMAL) {
        TileRef tile = gm->run().place_tile(letter, column);
        if (tile) set_kind(tile, type);
        return tile;
    }
    // The run's tile made a tile of this kind, through the run's arrange.
    void set_kind(const TileRef& tile, TileType type) {
        gm->run().arrange([&](RunSetup& s) { s.board.edit(tile).special_type = type; });
    }
    // Puts the letters of `word` (tile forms: "QU" is one entry) in the given columns.
    std::vector<TileRef> put_word(const std::vector<std::string>& letters, const std::vector<int64_t>& columns) {
        std::vector<TileRef> tiles;
        for (size_t i = 0; i < letters.size(); ++i) tiles.push_back(put(letters[i], columns[i % columns.size()]));
        return tiles;
    }
    void tap_all(const std::vector<TileRef>& tiles) {
        for (const TileRef& tile : tiles) gm->apply(run_input::Tap{tile->tile_id});
    }
    // Taps the tiles and submits them, then plays the resolution out.
    void make_word(const std::vector<TileRef>& tiles) {
        tap_all(tiles);
        gm->apply(run_input::Submit{});
        finish_resolution();
    }

private:
    explicit Harness(int) {}
};

}  // namespace glimdrop::testing
