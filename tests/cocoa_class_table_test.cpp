// Every row of every class's table, walked: a send with the kinds its function takes reaches it,
// and a send with one argument too many or one of the wrong kind is refused before the function
// runs, naming the selector. Rows whose function has effects outside the process (a sound, the
// desktop picture, a panel, the help viewer) are checked against the runtime's argument check only;
// every class method is sent.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "cocoa/ClassTable.h"
#include "cocoa/NSError.h"
#include "cocoa/NSScreen.h"
#include "cocoa/NSString.h"
#include "cocoa/NSURL.h"
#include "cocoa/NSWindow.h"

using namespace cocoa;

namespace {

// The method pointer is borrowed from the class's own table, so a row is good only while that
// table stays where it is.
struct Row {
  std::string className;
  bool classMethod;
  const Method* method;
};

// Google Test calls this while it registers the parameterised tests, before any test body runs, so
// the class list must already be usable by then. The inner loops bind by reference because the
// address of each table entry is what gets stored.
std::vector<Row> EveryRow() {
  std::vector<Row> rows;
  for (const auto& entry : AllClasses()) {
    const Class& theClass = entry.get();
    for (const auto& method : theClass->ClassMethods()) rows.push_back({std::string(entry.name), true, &method});
    for (const auto& method : theClass->InstanceMethods()) rows.push_back({std::string(entry.name), false, &method});
  }
  return rows;
}

// Google Test finds this by argument-dependent lookup and prints a failing row as, for example,
// "-[NSWindow setFrame:display:animate:]" instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << (row.classMethod ? "+[" : "-[") << row.className << " " << row.method->selector << "]";
}

// Test names may hold only letters, digits and underscores, so each colon becomes an underscore:
// "setFrame:display:animate:" of NSWindow gives "NSWindow_setFrame_display_animate_". The
// "_class_" part keeps a class method apart from an instance method with the same selector, since
// names must be unique.
std::string RowName(const testing::TestParamInfo<Row>& info) {
  std::string name = info.param.className + (info.param.classMethod ? "_class_" : "_") + info.param.method->selector;
  for (char& c : name)
    if (c == ':') c = '_';
  return name;
}

// An object that claims the class without being one of its objects: what the runtime checks
// before a function runs can be sent to it, nothing more.
class Impostor final : public Object {
 public:
  // Only a reference is kept, so the class object must outlive the impostor.
  explicit Impostor(const ClassObject& theClass) : class_(theClass) {}
  const ClassObject& isa() const override { return class_; }

 private:
  const ClassObject& class_;
};

// One harmless value for each argument kind. A method declares no argument of kind Void, so that
// case falls out of the switch to the empty value.
Value WellFormed(Kind kind) {
  switch (kind) {
    case Kind::Object: return CFStringCreate("Sky");
    case Kind::Double: return 0.5;
    case Kind::Bool: return false;
    case Kind::Integer: return std::int64_t{1};
    case Kind::Rect: return NSRect{0, 0, 32, 32};
    // The cast gives the null a type, which is what makes the Value hold a rectangle pointer and
    // not some other kind; a null here stands for an out-parameter the caller does not want.
    case Kind::RectPointer: return static_cast<NSRect*>(nullptr);
    case Kind::ObjectPointer: return static_cast<id*>(nullptr);
    case Kind::Void: break;
  }
  return std::monostate{};
}

// 2.0 is wrong for every kind but Double, so Double alone gets a bool in its place.
Value IllFormed(Kind kind) { return kind == Kind::Double ? Value(true) : Value(2.0); }

// The receivers whose every instance row can really be sent here.
id SampleInstance(const std::string& className, QWidget& window) {
  // A null result means the class has no sample, and TakesWellFormedArguments then stops after the
  // argument check. Add a class here only if all its instance methods can run without effects
  // outside the process.
  if (className == "NSString") return CFStringCreate("/tmp/a.b.jpg");
  if (className == "NSURL") return MakeFileURL("/tmp/a b.jpg");
  if (className == "NSError") return MakeError(kCocoaErrorDomain, 4, "no such file");
  if (className == "NSScreen") return AsObject(objc_msgSend(NSClassFromString("NSScreen"), sel_registerName("mainScreen")));
  if (className == "NSWindow") return NSWindowFor(&window);
  return nullptr;
}

class EveryClassTableRow : public testing::TestWithParam<Row> {
 protected:
  const Row& row() const { return GetParam(); }
  // Class methods go to the real class and instance methods to an Impostor. That is enough for the
  // refusal test, where no function should be reached.
  id Receiver() const {
    const Class theClass = NSClassFromString(row().className);
    if (row().classMethod) return theClass;
    return std::make_shared<Impostor>(*theClass);
  }
  std::vector<Value> WellFormedArguments() const {
    std::vector<Value> arguments;
    for (const Kind kind : row().method->arguments) arguments.push_back(WellFormed(kind));
    return arguments;
  }
};

TEST_P(EveryClassTableRow, RefusesArgumentsOfTheWrongNumberOrKind) {
  const SEL selector = sel_registerName(row().method->selector);
  // The arguments are right up to the extra one at the end, so only their number can be the cause
  // of the refusal.
  std::vector<Value> tooMany = WellFormedArguments();
  tooMany.push_back(std::monostate{});
  EXPECT_THROW(objc_msgSend(Receiver(), selector, std::span<const Value>(tooMany)), InvalidArgument);
  // One argument at a time is spoiled while the rest stay well formed, so the message has to name
  // exactly that one. Messages count from 1, hence i + 1.
  for (std::size_t i = 0; i < row().method->arguments.size(); ++i) {
    std::vector<Value> arguments = WellFormedArguments();
    arguments[i] = IllFormed(row().method->arguments[i]);
    try {
      objc_msgSend(Receiver(), selector, std::span<const Value>(arguments));
      ADD_FAILURE() << "argument " << i + 1 << " of the wrong kind was taken";
    } catch (const InvalidArgument& failure) {
      EXPECT_EQ(std::string(failure.what()),
                row().method->selector + ": argument " + std::to_string(i + 1) + " must be " +
                    KindName(row().method->arguments[i]));
    }
  }
}

TEST_P(EveryClassTableRow, TakesWellFormedArguments) {
  const std::vector<Value> arguments = WellFormedArguments();
  EXPECT_NO_THROW(CheckArguments(*row().method, arguments));
  // Declared before the receiver, so the widget is still alive when the receiver made from it is
  // released.
  QWidget window;
  const id receiver = row().classMethod ? id(NSClassFromString(row().className)) : SampleInstance(row().className, window);
  if (!receiver) return;
  // Recording starts only after the receiver exists: SampleInstance itself sends mainScreen for
  // NSScreen, and that send would otherwise make a second entry.
  TraceRecorder trace;
  EXPECT_NO_THROW(objc_msgSend(receiver, sel_registerName(row().method->selector), std::span<const Value>(arguments)));
  ASSERT_EQ(trace.Entries().size(), 1u);
  EXPECT_EQ(trace.Entries()[0].selector, row().method->selector);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, EveryClassTableRow, testing::ValuesIn(EveryRow()), RowName);

TEST(ClassTable, EveryListedClassIsFoundByItsName) {
  // Without this an empty list would pass the loop below without checking anything.
  ASSERT_FALSE(AllClasses().empty());
  for (const auto& entry : AllClasses()) {
    const Class found = NSClassFromString(entry.name);
    ASSERT_NE(found, nullptr) << entry.name;
    EXPECT_EQ(found->Name(), entry.name);
    // Compares the objects themselves: a second class object with the same name would pass the
    // line above but fail here.
    EXPECT_EQ(found, entry.get());
  }
}

TEST(ClassTable, KindsComeFromTheFunctionsSignature) {
  const Method* setFrame = NSClassFromString("NSWindow")->FindInstanceMethod("setFrame:display:animate:");
  ASSERT_NE(setFrame, nullptr);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // further macro arguments.
  EXPECT_EQ(setFrame->arguments, (std::vector<Kind>{Kind::Rect, Kind::Bool, Kind::Bool}));
  EXPECT_EQ(setFrame->result, Kind::Void);
  const Method* setPicture =
      NSClassFromString("NSWorkspace")->FindInstanceMethod("setDesktopImageURL:forScreen:options:error:");
  ASSERT_NE(setPicture, nullptr);
  EXPECT_EQ(setPicture->arguments, (std::vector<Kind>{Kind::Object, Kind::Object, Kind::Object, Kind::ObjectPointer}));
  EXPECT_EQ(setPicture->result, Kind::Bool);
  EXPECT_EQ(NSClassFromString("NSError")->FindInstanceMethod("code")->result, Kind::Integer);
}

}  // namespace
