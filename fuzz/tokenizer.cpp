// The tokenizer on any text and delimiter: the first line of the input is the delimiter.
#include "frontend/tokenizer.h"

#include <string>

#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  if (cut == 0 || cut == std::string::npos) return 0;
  auto tokens = Tokenizer::Create(input.substr(cut + 1));
  tokens->Tokenize(input.substr(0, cut));
  const int count = tokens->CountTokens();
  for (int i = 0; i <= count && tokens->HasMoreTokens() == 1; ++i) tokens->NextToken();
  tokens->GotoFirstToken();
  tokens->TokensToArray();
  tokens->Split(input.substr(0, cut));
  return 0;
}
