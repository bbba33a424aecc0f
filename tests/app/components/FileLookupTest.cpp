// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLookup.h"

#include "WorkingDirFixture.h"

#include "QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Each test runs in the fixture's own empty temporary working directory, so files made with Touch
// never reach another test.
class FileLookup : public WorkingDirFixture
{
};

TEST_F(FileLookup, FindsAFileWhateverTheCaseOfItsName)
{
    Touch("TAVREL.dat");
    // Case is ignored when matching, and the result carries the name as it is stored on disk, not
    // as it was asked for.
    EXPECT_EQ(QFileInfo(FindExistingFile("Tavrel.DAT")).fileName(), "TAVREL.dat");
    EXPECT_EQ(QFileInfo(FindExistingFile("tavrel.dat")).fileName(), "TAVREL.dat");
    // The result is an absolute path, so it stays usable after the working directory changes.
    EXPECT_TRUE(QFileInfo(FindExistingFile("tavrel.dat")).isAbsolute());
}

TEST_F(FileLookup, PrefersTheExactName)
{
    Touch("TAVREL.DAT");
    Touch("Tavrel.DAT");
    Touch("tavrel.dat");
    EXPECT_EQ(QFileInfo(FindExistingFile("Tavrel.DAT")).fileName(), "Tavrel.DAT");
    EXPECT_EQ(QFileInfo(FindExistingFile("tavrel.dat")).fileName(), "tavrel.dat");
}

TEST_F(FileLookup, DirectoriesPipesAndMissingNamesGiveNothing)
{
    // A directory with the exact name is not a file, so both the exact and the case-folded request
    // must come back empty.
    ASSERT_TRUE(QDir::current().mkdir("Tavrel.DAT"));
    EXPECT_TRUE(FindExistingFile("Tavrel.DAT").isEmpty());
    EXPECT_TRUE(FindExistingFile("tavrel.dat").isEmpty());
    EXPECT_TRUE(FindExistingFile("Other.ini").isEmpty());
    EXPECT_TRUE(FindExistingFile("").isEmpty());
    // A pipe would block whoever opens it.
    ASSERT_EQ(mkfifo("TAVRELS.INI", 0600), 0);
    EXPECT_TRUE(FindExistingFile("TavrelS.ini").isEmpty());
    EXPECT_TRUE(FindExistingFile("TAVRELS.INI").isEmpty());
}

TEST_F(FileLookup, LooksInTheCurrentDirectoryAtTheMomentOfTheCall)
{
    Touch("DravikDXCC.ini");
    ASSERT_FALSE(FindExistingFile("dravikdxcc.INI").isEmpty());
    ASSERT_TRUE(QDir::current().mkdir("sub"));
    // In the empty subdirectory the same request fails, so each call reads the current directory
    // rather than one remembered from an earlier call.
    ASSERT_TRUE(QDir::setCurrent("sub"));
    EXPECT_TRUE(FindExistingFile("dravikdxcc.INI").isEmpty());
}

} // namespace
