/*
 * Cuts a stored text into a list of pieces and walks that list with one shared cursor. Tokenize
 * rebuilds the list and rewinds the cursor, and NextToken then advances it to the end. Replacing
 * the text leaves the old pieces in place until the next Tokenize.
 */
#include "frontend/tokenizer.h"

std::shared_ptr<Tokenizer> Tokenizer::Create(const std::string& text) {
  auto t = std::make_shared<Tokenizer>();
  t->theString = text;
  return t;
}

void Tokenizer::Set(const std::string& text) {
  theString = text;
}

std::string Tokenizer::Get() const {
  return ToString();
}

std::string Tokenizer::ToString() const {
  return theString;
}

void Tokenizer::Tokenize(const std::string& delimiter) {
  tokenList.clear();
  const std::size_t len = theString.size();
  const std::size_t d = delimiter.size();
  std::size_t start = 0;  // first character of the piece being read
  if (d > 0) {
    for (std::size_t k = 0; k < len; ++k) {
      bool match = true;
      for (std::size_t j = 0; j < d && match; ++j) {
        const char c = k + j < len ? theString[k + j] : ' ';
        match = c == delimiter[j];
      }
      if (!match) continue;
      tokenList.push_back(theString.substr(start, k - start));
      // Jumps past the delimiter so that matches never overlap: "xxababa" cut on "aba" gives "xx"
      // and "ba".
      k += d - 1;
      start = k + 1;
    }
  }
  // A delimiter completed by blanks can put start beyond the text, where substr would throw: "a,"
  // cut on ", " gives start 3 with length 2.
  tokenList.push_back(start < len ? theString.substr(start) : std::string());
  GotoFirstToken();
}

int Tokenizer::CountTokens() const {
  return static_cast<int>(tokenList.size());
}

std::string Tokenizer::NextToken() {
  if (tokenLink == tokenList.end()) return "";
  return *tokenLink++;
}

void Tokenizer::GotoFirstToken() {
  tokenLink = tokenList.begin();
}

int Tokenizer::HasMoreTokens() const {
  return tokenLink != tokenList.end() ? 1 : 0;
}

std::vector<std::string> Tokenizer::TokensToArray() const {
  return {tokenList.begin(), tokenList.end()};
}

std::vector<std::string> Tokenizer::Split(const std::string& delimiter) {
  Tokenize(delimiter);
  return TokensToArray();
}
