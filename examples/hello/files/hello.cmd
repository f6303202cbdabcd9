@echo off
echo Hello, world!
pause
