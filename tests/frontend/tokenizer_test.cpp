/*
 * Checks splitting a text at a delimiter of one or more characters, and handing the pieces out one
 * at a time. Set stores the text, Tokenize cuts it, and NextToken then walks the pieces until it
 * returns empty texts.
 */
#include "frontend/tokenizer.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

// N delimiters give N + 1 pieces, so a trailing delimiter adds an empty one and an empty text
// still yields one piece.
TEST(Tokenizer, SplitsKeepingEmptyPieces) {
  struct Case {
    std::string text, delimiter;
    Pieces pieces;
  };
  const Case cases[] = {
      {"A<br>B<br>", "<br>", {"A", "B", ""}},
      {"", "<br>", {""}},
      {"<br>A", "<br>", {"", "A"}},
      {"A<br><br>B", "<br>", {"A", "", "B"}},
      {"no delimiter", "<br>", {"no delimiter"}},
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {"<br", "<br>", {"<br"}},
      // Past the end a delimiter's missing characters count as blanks.
      {"xa", "a ", {"x", ""}},
  };
  for (const Case& c : cases) {
    auto t = Tokenizer::Create(c.text);
    EXPECT_EQ(t->Split(c.delimiter), c.pieces) << c.text;
    EXPECT_EQ(t->CountTokens(), static_cast<int>(c.pieces.size()));
  }
}

TEST(Tokenizer, HandsOutPiecesThenEmptyTexts) {
  auto t = Tokenizer::Create("");
  EXPECT_EQ(t->HasMoreTokens(), 0) << "no pieces before Tokenize";
  EXPECT_EQ(t->NextToken(), "");
  t->Set("one|two");
  EXPECT_EQ(t->Get(), "one|two");
  EXPECT_EQ(t->ToString(), "one|two");
  t->Tokenize("|");
  EXPECT_EQ(t->NextToken(), "one");
  EXPECT_EQ(t->HasMoreTokens(), 1);
  EXPECT_EQ(t->NextToken(), "two");
  EXPECT_EQ(t->HasMoreTokens(), 0);
  EXPECT_EQ(t->NextToken(), "");
  t->GotoFirstToken();
  EXPECT_EQ(t->NextToken(), "one");
}

TEST(Tokenizer, TokenizeAgainReplacesThePieces) {
  auto t = Tokenizer::Create("a b c");
  t->Tokenize(" ");
  // Moves the position off the first piece, so the second Tokenize must also rewind it.
  t->NextToken();
  t->Set("x");
  t->Tokenize(" ");
  EXPECT_EQ(t->TokensToArray(), Pieces{"x"});
  EXPECT_EQ(t->NextToken(), "x");
}

}  // namespace
