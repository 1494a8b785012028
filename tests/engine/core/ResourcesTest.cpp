/*
 * Checks how JSON files below a root folder are loaded into typed records, kept for later loads,
 * and refused with a null and a log line when they cannot be used. The tests write files into a
 * temporary folder, load them by path without the extension, then change the file, the type or the
 * folder and load again to see which answers were kept. Resources and the log are shared by the
 * whole program, so the fixture clears both before each test, and the root has to be set before
 * the first load.
 */
#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// describe ties each JSON key to a member. The initial values matter: they are what a record keeps
// when its file leaves a field out.
struct CarRow {
    std::string name;
    int price = 0;
    bool unlocked = false;
    static void describe(FieldList<CarRow, CarRow>& f) {
        f.field("name", &CarRow::name).field("price", &CarRow::price).field("unlocked", &CarRow::unlocked);
    }
};

// Holds a list of described records, so loading it covers nested objects as well as plain fields.
struct CarList {
    std::vector<CarRow> cars;
    float topSpeed = 100.f;
    static void describe(FieldList<CarList, CarList>& f) {
        f.field("cars", &CarList::cars).field("topSpeed", &CarList::topSpeed);
    }
};

// A second record type, used where a path must not be handed out under two types.
struct Other {
    int x = 0;
    static void describe(FieldList<Other, Other>& f) { f.field("x", &Other::x); }
};

class ResourcesTest : public ::testing::Test {
protected:
    // Records are dropped first, then the new folder is set. The log is cleared last, so a test
    // starts with it empty whatever the earlier steps wrote.
    void SetUp() override {
        Resources::clear();
        Resources::setRoot(dir.path());
        logging::clear();
    }
    void TearDown() override { Resources::clear(); }
    // Takes the path in the form that load takes it, adds the extension and creates the folders in
    // between.
    void write(const std::string& path, const std::string& text) {
        auto file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the test goes on to load it.
        std::ofstream(file) << text;
    }
    TempDir dir;
};

} // namespace

TEST_F(ResourcesTest, FillsRecordsFromTheFileAndKeepsThemForTheRun) {
    write("VX/Cars", R"({"cars":[{"name":"Rover","price":0,"unlocked":true},{"name":"Hawk","price":5000}]})");
    CarList* list = Resources::load<CarList>("VX/Cars");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cars.size(), 2u);
    EXPECT_EQ(list->cars[1].name, "Hawk");
    EXPECT_EQ(list->cars[1].price, 5000);
    // Hawk's row has no "unlocked" key, so the default false stays.
    EXPECT_FALSE(list->cars[1].unlocked);
    EXPECT_TRUE(list->cars[0].unlocked);
    EXPECT_FLOAT_EQ(list->topSpeed, 100.f) << "a field missing from the file keeps its default";

    // The same object for the whole run, whatever happens to the file.
    list->cars[0].price = 1;
    // The new file has no cars at all. Getting the same pointer back, with the price of 1 set in
    // memory, shows that the file was not read again.
    write("VX/Cars", R"({"cars":[]})");
    EXPECT_EQ(Resources::load<CarList>("VX/Cars"), list);
    EXPECT_EQ(list->cars[0].price, 1);

    // The dump shows the records as they are in memory, with the changed price and the defaults
    // the file left out, and its fields follow the order in describe.
    EXPECT_EQ(Resources::dump().toJson(),
              R"({"VX/Cars":{"cars":[{"name":"Rover","price":1,"unlocked":true},)"
              R"({"name":"Hawk","price":5000,"unlocked":false}],"topSpeed":100.0}})");
}

TEST_F(ResourcesTest, FailedLoadsReturnNullAndSayWhyOnce) {
    write("Bad/NotJson", "{\"cars\": [");
    write("Bad/WrongShape", R"({"cars":[{"name":"Rover","price":"cheap"}]})");
    write("Bad/NotObject", "[1,2]");
    struct Case {
        std::string path;
        std::string said;
    };
    // Each row pairs a path with part of the reason that must be logged. The last two are refused
    // for the path itself: one climbs out with "..", the other is absolute.
    const std::vector<Case> cases = {
        {"Bad/Missing", "Bad/Missing.json is missing"},
        {"Bad/NotJson", "is malformed (bad JSON"},
        {"Bad/WrongShape", "is malformed (its fields do not fit CarList)"},
        {"Bad/NotObject", "is malformed"},
        {"../outside", "not a path inside the assets folder"},
        {"/etc/passwd", "not a path inside the assets folder"},
    };
    for (const auto& c : cases) {
        logging::clear();
        EXPECT_EQ(Resources::load<CarList>(c.path), nullptr) << c.path;
        auto lines = logging::take();
        // Exactly one line, which must name the path as well as the reason.
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find("\"" + c.path + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        // The failure is remembered, so asking again gives null without a second line.
        EXPECT_EQ(Resources::load<CarList>(c.path), nullptr);
        EXPECT_TRUE(logging::take().empty()) << "said once: " << c.path;
    }
    EXPECT_EQ(Resources::dump().toJson(), "{}");
}

TEST_F(ResourcesTest, APathLoadedAsOneTypeIsNotHandedOutAsAnother) {
    // Has a key for each of the two types, so a refusal comes from the type of the first load and
    // not from the contents.
    write("Shared", R"({"x":3,"topSpeed":5})");
    ASSERT_NE(Resources::load<Other>("Shared"), nullptr);
    EXPECT_EQ(Resources::load<CarList>("Shared"), nullptr);
    EXPECT_TRUE(logging::contains("already loaded as another type"));
    // The refused load leaves the record that was there intact.
    EXPECT_EQ(Resources::load<Other>("Shared")->x, 3);
}

// An asset missing from one folder, or read from it, is not the answer for another folder: a
// program that reads from a second folder gets that folder's files.
TEST_F(ResourcesTest, AnotherFolderIsReadAfreshAndTheSameFolderKeepsWhatItRead) {
    TempDir other;
    std::filesystem::create_directories(other.path() / "VX");
    // Written directly, since write() puts its files in the first folder.
    std::ofstream(other.path() / "VX/Cars.json") << R"({"topSpeed":7})";
    write("Kept", R"({"x":1})");
    EXPECT_EQ(Resources::load<CarList>("VX/Cars"), nullptr) << "missing from the first folder";
    Other* kept = Resources::load<Other>("Kept");
    ASSERT_NE(kept, nullptr);

    // Setting the same folder again must not drop its records, or pointers already handed out
    // would no longer match.
    Resources::setRoot(dir.path());
    EXPECT_EQ(Resources::load<Other>("Kept"), kept) << "the same folder keeps what it read";

    // Now both kinds of kept answer have to go: the missing VX/Cars is found here, and Kept, which
    // was found before, is missing.
    Resources::setRoot(other.path());
    CarList* cars = Resources::load<CarList>("VX/Cars");
    ASSERT_NE(cars, nullptr) << "the missing answer stayed behind with the first folder";
    EXPECT_FLOAT_EQ(cars->topSpeed, 7.f);
    EXPECT_EQ(Resources::load<Other>("Kept"), nullptr) << "not in the second folder";
}
