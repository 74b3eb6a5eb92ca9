#!/bin/sh
echo first
echo second
exit 3
