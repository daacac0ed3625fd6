// The speaker icon: one run of 17 ticks of SpeakerTimer through its frames, driven tick by tick
// through the timer's own event, and a real run at the timer's 10 ms.
#include <QEvent>
#include <QWidget>

#include <filesystem>

#include "SoundFiles.h"
#include "SoundProgramFixture.h"
#include "app/ImageResources.h"

namespace {

// Counts the times a widget is hidden.
class HideCounter : public QObject {
 public:
  explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
  int hides = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    return false;
  }
};

struct Tick {
  int tick;
  const char* frame;  // what the icon shows after the tick
  std::int64_t counter;  // timerCounter after the tick
  std::int64_t mode;     // the timer's mode after the tick
  int hides;             // times the icon was hidden during the tick
};

// From rest: a new frame at ticks 5, 9, 13 and 17, each hidden and shown within its tick.
std::vector<Tick> ExpectedRun() {
  std::vector<Tick> run;
  const char* frames[] = {"Speaker0", "Speaker1", "Speaker2", "Speaker3"};
  for (int tick = 1; tick <= 16; ++tick) {
    const int frame = (tick - 1) / 4;
    run.push_back({tick, frames[frame], 25 * tick, 2, tick > 1 && (tick - 1) % 4 == 0 ? 1 : 0});
  }
  run.push_back({17, "Speaker0", 0, 0, 1});
  return run;
}

const char* FrameName(const fw::PicturePtr& picture) {
  if (picture == Speaker0()) return "Speaker0";
  if (picture == Speaker1()) return "Speaker1";
  if (picture == Speaker2()) return "Speaker2";
  if (picture == Speaker3()) return "Speaker3";
  return "another picture";
}

class SpeakerAnimationTest : public SoundProgramTest {
 protected:
  fw::Canvas& Speaker() { return MW().SpeakerCanvas(); }
  fw::Timer& Timer() { return MW().SpeakerTimer(); }

  void ExpectRest() {
    EXPECT_EQ(MW().timerCounter, 0);
    EXPECT_EQ(Timer().Mode(), 0);
    EXPECT_TRUE(Speaker().Visible());
    EXPECT_STREQ(FrameName(Speaker().Backdrop()), "Speaker0");
  }

  // One tick as the framework delivers it; what it left.
  Tick FireOnce(int tick, HideCounter& counter) {
    const int hidesBefore = counter.hides;
    Timer().Fire();
    EXPECT_TRUE(Speaker().Visible()) << "tick " << tick << " left the icon hidden";
    return {tick, FrameName(Speaker().Backdrop()), MW().timerCounter, Timer().Mode(), counter.hides - hidesBefore};
  }

  // Ticks until the timer is off (at most 40); what each tick left.
  std::vector<Tick> RunToRest(HideCounter& counter, int firstTick = 1,
                              const std::function<void(int tick)>& afterTick = nullptr) {
    std::vector<Tick> ticks;
    for (int tick = firstTick; tick < firstTick + 40 && Timer().Mode() == 2; ++tick) {
      ticks.push_back(FireOnce(tick, counter));
      if (afterTick) afterTick(tick);
    }
    return ticks;
  }
};

void ExpectTicks(const std::vector<Tick>& actual, const std::vector<Tick>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(expected[i].tick));
    EXPECT_STREQ(actual[i].frame, expected[i].frame);
    EXPECT_EQ(actual[i].counter, expected[i].counter);
    EXPECT_EQ(actual[i].mode, expected[i].mode);
    EXPECT_EQ(actual[i].hides, expected[i].hides);
  }
}

}  // namespace

TEST_F(SpeakerAnimationTest, ARunFromRestIsSeventeenTicksAndASecondRunIsTheSame) {
  Root().Write("System/Library/Sounds/Ping.aiff", wbtest::AiffTone(0.1));
  StartActive();
  ExpectRest();
  HideCounter hides(Speaker().Widget());
  ASSERT_TRUE(Select("Ping.aiff"));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    MW().SoundListBox_DoubleClick(List());
    ASSERT_EQ(Timer().Mode(), 2);
    EXPECT_EQ(MW().timerCounter, 0) << "the double-click leaves the counter alone";
    ExpectTicks(RunToRest(hides), ExpectedRun());
    ExpectRest();
  }
}

TEST_F(SpeakerAnimationTest, ADoubleClickDuringARunNeitherRestartsNorLengthensIt) {
  Root().Write("System/Library/Sounds/Ping.aiff", wbtest::AiffTone(0.1));
  StartActive();
  HideCounter hides(Speaker().Widget());
  ASSERT_TRUE(Select("Ping.aiff"));
  MW().SoundListBox_DoubleClick(List());
  const auto ticks = RunToRest(hides, 1, [&](int tick) {
    if (tick == 10) MW().SoundListBox_DoubleClick(List());
  });
  ExpectTicks(ticks, ExpectedRun());
  ExpectRest();

  // A double-click on a row whose file is gone starts no run.
  std::filesystem::remove(SoundsFolder() + "/Ping.aiff");
  MW().SoundListBox_DoubleClick(List());
  ExpectRest();
}

TEST_F(SpeakerAnimationTest, TheTimerAtItsOwnPeriodRunsTheSameFramesToRest) {
  Root().Write("System/Library/Sounds/Ping.aiff", wbtest::AiffTone(0.1));
  StartActive();
  EXPECT_EQ(Timer().Period(), 10);
  HideCounter hides(Speaker().Widget());
  ASSERT_TRUE(Select("Ping.aiff"));
  MW().SoundListBox_DoubleClick(List());
  ASSERT_TRUE(SpinUntil([&] { return Timer().Mode() == 0; }, 3000)) << "the run never ended";
  EXPECT_EQ(hides.hides, 4) << "four frame changes";
  ExpectRest();
}
