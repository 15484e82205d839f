// Compiles the precompiled header the window tests share; it is never run.
int main() {
    return 0;
}
