// pictrim: the desktop program (Qt backend).
int main() { return 0; }
