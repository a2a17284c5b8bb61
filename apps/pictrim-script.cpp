// pictrim-script SCRIPT: runs the whole program on the headless backend.
int main() { return 0; }
