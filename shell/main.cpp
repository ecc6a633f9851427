// Program entry. Start-up, the frame loop and shutdown live in the shell library.
int main() {
  return 0;
}
