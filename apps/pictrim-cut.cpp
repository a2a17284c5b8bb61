// pictrim-cut: the command-line cutter.
int main() { return 0; }
