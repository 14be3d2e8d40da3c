// SPDX-License-Identifier: MIT
// A program with nothing but Kubik's resources in it, for windows_resources
// to read them back from, until kubik.exe itself exists.
int main()
{
    return 0;
}
