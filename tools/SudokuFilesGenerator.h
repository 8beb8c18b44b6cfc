#pragma once
// Joins puzzle sources into one level file. A source is one JSON text per puzzle,
// {"blocks": [{"num": given or 0, "andNum": solution digit}, ...]}, one block per square in the order of
// the level strings. The file is exactly
//     {sudokus:[{"unsolved":"<puzzle>","solved":"<solution>"},...]}
// (the key without quotation marks, a comma after every object), written as UTF8 with a byte-order mark.
#include <optional>
#include <string>
#include <vector>

namespace gridlark {

class SudokuFilesGenerator {
  public:
    std::string fileName;                 // the file is fileName + ".json"
    std::vector<std::string> levelsList;  // the sources, one puzzle each

    // The file's text without the byte-order mark. A source that is not a puzzle source is left out, with
    // a log line.
    std::string LevelFileText();
    // Writes the file into p_levelsFolder; false, with a log line, when it cannot.
    bool GenerateSudokuFile(const std::string& p_levelsFolder);

  private:
    // Reads the puzzle and solution of one source into the scratch fields; false when it is malformed.
    bool ReadSource(const std::string& p_source, size_t p_position);

    std::string _sudokuUnsolved;
    std::string _sudokuSolved;
    std::string _jsonText;
};

}  // namespace gridlark
